#!/usr/bin/env bash
# A private PublicHouse MariaDB server for the tests, on 127.0.0.1 only.
#
#   publichouse-test-server.sh start <folder>
#     makes a fresh server in <folder> (which must not exist yet or be
#     empty), loads publichouse-fixture.sql into the database "biospice",
#     creates a read-only user with a random password and prints, one per
#     line, VV_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD and _DATABASE as
#     NAME=value.
#   publichouse-test-server.sh stop <folder>
#     stops that server and removes <folder>.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command=${1:-}
folder=${2:-}
[ -n "$command" ] && [ -n "$folder" ] || { echo "usage: $0 start|stop <folder>" >&2; exit 2; }

stop() {
  if [ -f "$folder/pid" ]; then
    pid=$(cat "$folder/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$folder"
}

if [ "$command" = stop ]; then
  stop
  exit 0
fi
[ "$command" = start ] || { echo "usage: $0 start|stop <folder>" >&2; exit 2; }

mkdir -p "$folder/data"
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(--user=root)
mariadb-install-db --no-defaults --datadir="$folder/data" "${as_user[@]}" \
  --skip-test-db >"$folder/install.log" 2>&1
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mariadbd --no-defaults --datadir="$folder/data" --port="$port" --bind-address=127.0.0.1 \
  --socket="$folder/s" --pid-file="$folder/pid" --skip-name-resolve "${as_user[@]}" \
  >"$folder/server.log" 2>&1 &
for _ in $(seq 1 300); do
  [ -S "$folder/s" ] && mariadb --no-defaults --socket="$folder/s" -uroot -e 'select 1' >/dev/null 2>&1 && break
  sleep 0.1
done
if ! [ -S "$folder/s" ]; then
  echo "publichouse-test-server.sh: the server did not start (see $folder/server.log)" >&2
  exit 1
fi
password=$(python3 -c 'import secrets; print(secrets.token_hex(12))')
user=vvreader
{
  cat "$here/publichouse-fixture.sql"
  echo "CREATE USER '$user'@'127.0.0.1' IDENTIFIED BY '$password';"
  echo "GRANT SELECT ON biospice.* TO '$user'@'127.0.0.1';"
} | mariadb --no-defaults --socket="$folder/s" -uroot
echo "VV_TEST_MYSQL_HOST=127.0.0.1"
echo "VV_TEST_MYSQL_PORT=$port"
echo "VV_TEST_MYSQL_USER=$user"
echo "VV_TEST_MYSQL_PASSWORD=$password"
echo "VV_TEST_MYSQL_DATABASE=biospice"
