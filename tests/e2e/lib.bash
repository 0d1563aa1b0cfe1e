# Helpers for running the built program in a real 80 x 25 terminal under tmux.
# Sourced by the end-to-end scripts; each script gets the program's path as $1.

E2E_BIN=$(realpath "$1")
E2E_DIR=$(mktemp -d)
E2E_SOCK="tallymore-e2e-$$"

e2e_cleanup() {
  tmux -L "$E2E_SOCK" kill-server 2>/dev/null || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# Runs a shell command in a detached 80 x 25 tmux session; when it ends the pane shows
# EXIT=<status>.
e2e_run() {
  tmux -L "$E2E_SOCK" -f /dev/null new-session -d -x 80 -y 25 -s main \
    "export TERM=xterm-256color; $1; echo EXIT=\$?; sleep 60"
}

# Starts the program in the test's folder with the arguments given.
e2e_start() { e2e_run "cd '$E2E_DIR' && '$E2E_BIN' $*"; }

e2e_screen() { tmux -L "$E2E_SOCK" capture-pane -p -t main; }

e2e_keys() { tmux -L "$E2E_SOCK" send-keys -t main "$@"; }

# Waits up to 10 seconds for a text to appear on the screen.
e2e_wait_for() {
  local text=$1
  for _ in $(seq 1 100); do
    if e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for: $text" >&2
  e2e_screen >&2
  return 1
}

# Row n (from 1) of the screen.
e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_expect_row() {
  local n=$1 expected=$2 actual
  actual=$(e2e_row "$n")
  if [ "$actual" != "$expected" ]; then
    echo "row $n: expected [$expected]" >&2
    echo "row $n:   actual [$actual]" >&2
    e2e_screen >&2
    exit 1
  fi
}

e2e_fail() {
  echo "$*" >&2
  e2e_screen >&2
  exit 1
}
