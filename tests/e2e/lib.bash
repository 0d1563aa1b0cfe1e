# Helpers for running the built program in a real 80 x 25 terminal under tmux.
# Sourced by the end-to-end scripts; each script gets the program's path as $1.
#
# Every wait is for something to appear on the screen (or in the pane's state), polled every
# 0.05 s for at most 10 s, so the scripts run as fast as the program answers.

E2E_BIN=$(realpath "$1")
E2E_DIR=$(mktemp -d)
E2E_SOCK="tallymore-e2e-$$"
E2E_TMUX=(tmux -L "$E2E_SOCK" -f /dev/null)
# The terminal type the program is started with; a script may change it before e2e_start.
E2E_TERM=xterm-256color

e2e_cleanup() {
  # A program that outlived its pane (started with setsid) must not outlive the test.
  if [ -s "$E2E_DIR/.pid" ] && ! e2e_gone "$(cat "$E2E_DIR/.pid")"; then
    kill -9 "$(cat "$E2E_DIR/.pid")" 2>/dev/null || true
  fi
  "${E2E_TMUX[@]}" kill-server 2>/dev/null || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# Runs a shell command (not the program: see e2e_start) in a detached 80 x 25 tmux session
# "main"; when it ends the pane shows EXIT=<status>.
e2e_run() {
  "${E2E_TMUX[@]}" new-session -d -x 80 -y 25 -s main \
    "export TERM=$E2E_TERM; $1; echo EXIT=\$?; sleep 60"
}

# Starts the program with the given arguments in a detached 80 x 25 session "main", in
# $E2E_DIR; when it ends the pane shows EXIT=<status>. The program's process id is in
# $E2E_DIR/.pid. E2E_TERM= (empty) starts it with TERM unset; E2E_PREFIX runs it through a
# command such as setsid.
e2e_start() {
  local term="TERM=$E2E_TERM"
  [ -z "$E2E_TERM" ] && term="-u TERM"
  "${E2E_TMUX[@]}" new-session -d -x 80 -y 25 -s main \
    "cd '$E2E_DIR' && env $term ${E2E_PREFIX:-} sh -c 'echo \$\$ > .pid; exec \"\$0\" \"\$@\"' '$E2E_BIN' $*; echo EXIT=\$?; sleep 60"
}

e2e_screen() { "${E2E_TMUX[@]}" capture-pane -p -t main; }

e2e_keys() { "${E2E_TMUX[@]}" send-keys -t main "$@"; }

# One of the pane's tmux formats, such as #{cursor_x} or #{pane_title}.
e2e_format() { "${E2E_TMUX[@]}" display-message -p -t main "$1"; }

# Polls a command until it succeeds; fails the test after 10 seconds. The command is run
# anew each time, so it must compute what it checks itself (a function, not "$(...)").
e2e_until() {
  local what=$1
  shift
  for _ in $(seq 1 200); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for: $what" >&2
  e2e_screen >&2
  exit 1
}

e2e_has_text() { e2e_screen | grep -qF -- "$1"; }

# Waits for a text to appear on the screen.
e2e_wait_for() { e2e_until "$1" e2e_has_text "$1"; }

e2e_has_line() { e2e_screen | grep -qxF -- "$1"; }
# Whether a line that the terminal wrapped onto several rows is on the screen.
e2e_has_long_line() { "${E2E_TMUX[@]}" capture-pane -pJ -t main | sed 's/ *$//' | grep -qxF -- "$1"; }

# Waits for the program to end with the given exit status.
e2e_wait_exit() {
  e2e_until "EXIT=$1" e2e_has_line "EXIT=$1"
}

# Row n (from 1) of the screen.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# Conditions for e2e_until, which runs its command anew at each poll (an argument such as
# "$(e2e_row 1)" would be taken once, before the first).
e2e_row_is() { [ "$(e2e_row "$1")" = "$2" ]; }
e2e_row_is_not() { [ "$(e2e_row "$1")" != "$2" ]; }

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

# The terminal's cursor as "row column", counted from 1 like the screens (tmux counts from 0).
e2e_cursor() { e2e_format '#{cursor_y} #{cursor_x}' | awk '{ print $1 + 1, $2 + 1 }'; }
e2e_cursor_is() { [ "$(e2e_cursor)" = "$1 $2" ]; }

# Waits for the terminal's cursor to stand at row, column (from 1).
e2e_expect_cursor() {
  for _ in $(seq 1 200); do
    e2e_cursor_is "$1" "$2" && return 0
    sleep 0.05
  done
  e2e_fail "cursor at $(e2e_cursor), expected $1 $2"
}

# Whether the process has ended (a zombie that nobody reaps counts as ended); true also for a
# process id that now names another program.
e2e_gone() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  # "pid (name) state ...": a zombie, or another program by now (the kernel keeps 15
  # characters of the name).
  local name
  name=$(basename "$E2E_BIN")
  [[ $stat != *"(${name:0:15}) "* || ${stat#*) } == Z* ]]
}

# The process id of the program started last.
e2e_pid() { cat "$E2E_DIR/.pid"; }

# Ends the tmux server and everything in it, to start afresh.
e2e_stop() {
  "${E2E_TMUX[@]}" kill-server 2>/dev/null || true
  rm -f "$E2E_DIR/.pid"
}

e2e_title_is() { [ "$(e2e_format '#{pane_title}')" = "$1" ]; }
e2e_wait_title() { e2e_until "the title $1" e2e_title_is "$1"; }

e2e_fail() {
  echo "$*" >&2
  e2e_screen >&2
  exit 1
}
