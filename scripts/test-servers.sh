# Servers the tests need, on this machine only (loopback).  Sourced by
# test.sh: start_test_servers exports where each one listens, and
# stop_test_servers ends them all.
#
# PublicHouse: a private MariaDB server holding the BioWarehouse fixture
# (platform/services/publichouse-fixture.sql), reached as a read-only user
# with a password made for this run.  VV_TEST_MYSQL_HOST, _PORT, _USER,
# _PASSWORD and _DATABASE tell the tests where it is.  (The KEGG SOAP and
# the BioCyc HTTP stand-ins run inside the test processes.)

vv_test_servers_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
vv_publichouse_folder=""

start_test_servers() {
  vv_publichouse_folder=$(mktemp -d /tmp/vv-publichouse.XXXXXX)
  local settings
  if ! settings=$(bash "$vv_test_servers_root/platform/services/publichouse-test-server.sh" \
                    start "$vv_publichouse_folder"); then
    echo "test-servers.sh: the PublicHouse test server did not start" >&2
    return 1
  fi
  local line
  while IFS= read -r line; do
    case "$line" in
      VV_TEST_MYSQL_*=*) export "${line?}" ;;
    esac
  done <<<"$settings"
}

stop_test_servers() {
  if [ -n "$vv_publichouse_folder" ]; then
    bash "$vv_test_servers_root/platform/services/publichouse-test-server.sh" \
      stop "$vv_publichouse_folder" || true
    vv_publichouse_folder=""
  fi
  unset VV_TEST_MYSQL_HOST VV_TEST_MYSQL_PORT VV_TEST_MYSQL_USER \
        VV_TEST_MYSQL_PASSWORD VV_TEST_MYSQL_DATABASE
}
