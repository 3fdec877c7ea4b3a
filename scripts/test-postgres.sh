#!/usr/bin/env bash
# A throw-away PostgreSQL for the score service's tests:
#   scripts/test-postgres.sh start DIR PORT    initialise DIR (once) and start on 127.0.0.1:PORT
#   scripts/test-postgres.sh stop DIR          stop it (fast: open sessions are ended)
#   scripts/test-postgres.sh restart DIR PORT  stop and start again on the same folder
#   scripts/test-postgres.sh remove DIR        stop it and delete the cluster
# Run as root, the server runs as the unprivileged user "nobody" (PostgreSQL refuses root). The
# cluster listens on loopback only and trusts its one user, "eatery": it is for tests alone.
set -euo pipefail
command="$1"
dir="$(realpath -m "$2")"
port="${3:-}"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$bin/initdb" ] || { echo "test-postgres: PostgreSQL is not installed (apt-get install postgresql)" >&2; exit 1; }

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  as_owner=(runuser -u nobody --)
fi

# Where the cluster lives: DIR/cluster, or, when the unprivileged user cannot reach DIR (a build
# folder under /root), a folder of its own under /tmp, named in DIR/cluster-path.
cluster() {
  if [ -f "$dir/cluster-path" ]; then cat "$dir/cluster-path"; return; fi
  local place="$dir/cluster"
  if [ "$(id -u)" -eq 0 ] && ! runuser -u nobody -- test -x "$dir" 2>/dev/null; then
    place="$(mktemp -d /tmp/eatery-test-postgres.XXXXXX)"
  fi
  echo "$place" >"$dir/cluster-path"
  echo "$place"
}

start() {
  mkdir -p "$dir"
  local place
  place="$(cluster)"
  mkdir -p "$place"
  [ "$(id -u)" -eq 0 ] && chown nobody "$place"
  chmod 700 "$place"
  if [ ! -f "$place/data/PG_VERSION" ]; then
    "${as_owner[@]}" "$bin/initdb" -D "$place/data" -U eatery --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
  fi
  # Durability is not what these tests measure: fsync off keeps them quick.
  "${as_owner[@]}" "$bin/pg_ctl" -D "$place/data" -l "$place/server.log" -w -t 60 \
    -o "-p $port -k $place -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
    start >/dev/null || { tail -n 20 "$place/server.log" >&2; exit 1; }
}

stop() {
  [ -f "$dir/cluster-path" ] || return 0
  local place
  place="$(cat "$dir/cluster-path")"
  [ -f "$place/data/postmaster.pid" ] || return 0
  "${as_owner[@]}" "$bin/pg_ctl" -D "$place/data" -m fast -w -t 60 stop >/dev/null
}

# Stops it and removes the cluster (the tests' last step).
remove() {
  stop
  [ -f "$dir/cluster-path" ] && rm -rf "$(cat "$dir/cluster-path")"
  rm -rf "$dir"
}

case "$command" in
  start) start ;;
  stop) stop ;;
  restart) stop; start ;;
  remove) remove ;;
  *) echo "usage: $0 start|stop|restart|remove DIR [PORT]" >&2; exit 2 ;;
esac
