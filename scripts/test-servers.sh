# Servers the tests need, on this machine only (loopback).  Sourced by
# test.sh: start_test_servers exports where each one listens, and
# stop_test_servers ends them all.

start_test_servers() {
  :
}

stop_test_servers() {
  :
}
