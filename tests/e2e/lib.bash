# Helpers for running the built program in a real 80 x 25 terminal under tmux.
# Sourced by the end-to-end scripts; each script gets the program's path as $1.
#
# Every wait is for something to appear on the screen (or in the pane's or a process's state),
# polled every 0.05 s until a deadline of E2E_DEADLINE seconds (60 unless the environment says
# otherwise): the scripts run as fast as the program answers, and a machine with every core
# busy only makes them slower. Nothing waits a fixed time.
#
# Each e2e_start or e2e_run starts a tmux server of its own, on a socket of its own in a folder
# of the script's own: no two scripts, and no two starts of one script, share a server. (A
# server told to end keeps its socket for a moment; a client that reaches it then fails with
# "server exited unexpectedly". A new socket for each start is never one that is ending.)

E2E_BIN=$(realpath "$1")
E2E_DIR=$(mktemp -d)
E2E_SOCKETS=$(mktemp -d)
E2E_DEADLINE=${E2E_DEADLINE:-60}
# No tmux of the environment is asked anything: the one the tests may run inside of, its
# folder of sockets, and its configuration are all left out.
unset TMUX TMUX_PANE
export TMUX_TMPDIR=$E2E_SOCKETS
E2E_SERVERS=0
# The tmux command of the server started last (e2e_start, e2e_run); before the first, a
# command that fails.
E2E_TMUX=(false)
# The terminal type the program is started with; a script may change it before e2e_start.
E2E_TERM=xterm-256color

e2e_cleanup() {
  # A program that outlived its pane (started with setsid) must not outlive the test.
  if [ -s "$E2E_DIR/.pid" ] && ! e2e_gone "$(cat "$E2E_DIR/.pid")"; then
    kill -9 "$(cat "$E2E_DIR/.pid")" 2>/dev/null || true
  fi
  local socket
  for socket in "$E2E_SOCKETS"/server-*; do
    tmux -S "$socket" kill-server 2>/dev/null || true  # those still running
  done
  rm -rf "$E2E_DIR" "$E2E_SOCKETS"
}
trap e2e_cleanup EXIT

# Starts a new tmux server with a detached 80 x 25 session "main" running the shell command
# $1; when the command ends the pane shows EXIT=<status> and stays until the script ends.
e2e_new_server() {
  E2E_SERVERS=$((E2E_SERVERS + 1))
  E2E_TMUX=(tmux -S "$E2E_SOCKETS/server-$E2E_SERVERS" -f /dev/null)
  # The pane's shell stays until this script's process has gone, however long that takes.
  "${E2E_TMUX[@]}" new-session -d -x 80 -y 25 -s main \
    "$1; echo EXIT=\$?; exec tail --pid=$$ -f /dev/null"
  E2E_SERVER_PID=$("${E2E_TMUX[@]}" display-message -p -t main '#{pid}')
}

# Runs a shell command (not the program: see e2e_start) in a new tmux server's session "main",
# with TERM=$E2E_TERM; when it ends the pane shows EXIT=<status>.
e2e_run() {
  e2e_new_server "export TERM=$E2E_TERM; $1"
}

# Starts the program with the given arguments in a new tmux server's session "main", in
# $E2E_DIR; when it ends the pane shows EXIT=<status>. The program's process id is in
# $E2E_DIR/.pid. E2E_TERM= (empty) starts it with TERM unset; E2E_PREFIX runs it through a
# command such as setsid.
e2e_start() {
  local term="TERM=$E2E_TERM"
  [ -z "$E2E_TERM" ] && term="-u TERM"
  rm -f "$E2E_DIR/.pid"
  e2e_new_server "cd '$E2E_DIR' && env $term ${E2E_PREFIX:-} sh -c 'echo \$\$ > .pid; exec \"\$0\" \"\$@\"' '$E2E_BIN' $*"
}

e2e_screen() { "${E2E_TMUX[@]}" capture-pane -p -t main; }

e2e_keys() { "${E2E_TMUX[@]}" send-keys -t main "$@"; }

# One of the pane's tmux formats, such as #{cursor_x} or #{pane_title}.
e2e_format() { "${E2E_TMUX[@]}" display-message -p -t main "$1"; }

# Runs a command until it succeeds; false when E2E_DEADLINE seconds have passed without. The
# command is run anew each time, so it must compute what it checks itself (a function, not
# "$(...)").
e2e_poll() {
  local deadline=$((SECONDS + E2E_DEADLINE))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# Polls a command until it succeeds; fails the test, naming what it waited for, at the
# deadline.
e2e_until() {
  local what=$1
  shift
  e2e_poll "$@" || e2e_fail "timed out after $E2E_DEADLINE s waiting for: $what"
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

# From the sign-on screen to the menu: Enter, the file number $1, today's date $2, and the
# menu on the screen.
e2e_sign_on() {
  e2e_wait_for "PRESS ENTER TO CONTINUE"
  e2e_keys Enter
  e2e_wait_for "WHAT IS FILE NUMBER?"
  e2e_keys "$1" Enter
  e2e_wait_for "ENTER TODAY'S DATE"
  e2e_keys "$2" Enter
  e2e_wait_for "10 TO EXIT"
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
  e2e_poll e2e_cursor_is "$1" "$2" || e2e_fail "cursor at $(e2e_cursor), expected $1 $2"
}

# Whether the process has ended (a zombie that nobody reaps counts as ended); true also for a
# process id that now names another program. $2 is the program's name, the program under test
# when not given.
e2e_gone() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  # "pid (name) state ...": a zombie, or another program by now (the kernel keeps 15
  # characters of the name).
  local name
  name=${2:-$(basename "$E2E_BIN")}
  [[ $stat != *"(${name:0:15}) "* || ${stat#*) } == Z* ]]
}

# The process id of the program started last.
e2e_pid() { cat "$E2E_DIR/.pid"; }

e2e_server_gone() { e2e_gone "$E2E_SERVER_PID" "tmux: server"; }
e2e_program_gone() { [ ! -s "$E2E_DIR/.pid" ] || e2e_gone "$(e2e_pid)"; }

# Ends the tmux server started last and everything in it, and waits until the server and the
# program have gone, so that the next start finds the ledger free.
e2e_stop() {
  "${E2E_TMUX[@]}" kill-server 2>/dev/null || true
  e2e_until "the tmux server to end" e2e_server_gone
  e2e_until "the program to end" e2e_program_gone
  rm -f "$E2E_DIR/.pid"
}

e2e_title_is() { [ "$(e2e_format '#{pane_title}')" = "$1" ]; }
e2e_wait_title() { e2e_until "the title $1" e2e_title_is "$1"; }

e2e_fail() {
  echo "$*" >&2
  e2e_screen >&2
  exit 1
}
