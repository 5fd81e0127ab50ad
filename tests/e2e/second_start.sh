#!/usr/bin/env bash
# One Zumblo per user. A second start with a file hands it to the running game
# and ends with 0: one main window, brought back from the task bar, the file
# opened ("Ouverture de") and in the recent-files list. A game that crashed
# leaves its socket behind: the next start takes it over, runs and opens the
# file it was given once start-up has ended. A start with no file brings the
# game back in front with the focus; --version answers by itself.
set -uo pipefail
binary=${1:?usage: second_start.sh path/to/zumblo}
source "$(dirname "$0")/lib.sh"

docs=$E2E_WORK/docs
mkdir -p "$docs"
echo level >"$docs/level one.bef"
echo other >"$docs/other.ref"
prefs=$E2E_WORK/home/.config/Orlentis/MacPrefsZumblo.txt
main_title='^Zumblo  Version [0-9]+\.[0-9]+\.[0-9]+ \(Build [0-9]+\)$'

# The number of the game's main windows on the whole display, whichever
# process shows them.
main_windows() {
  local w n=0
  for w in $(xdotool search --onlyvisible --class zumblo 2>/dev/null); do
    [[ "$(xdotool getwindowname "$w" 2>/dev/null)" =~ $main_title ]] && n=$((n + 1))
  done
  echo "$n"
}

# Fails unless there is one main window (a window that just closed may take
# a moment to leave the list).
one_main_window() {
  local n
  for _ in $(seq 50); do
    n=$(main_windows)
    [ "$n" = 1 ] && return 0
    sleep 0.1
  done
  e2e_fail "$n main windows"
}

# Waits up to $1 seconds for the preferences file to list the path $2.
wait_listed() {
  for _ in $(seq $(($1 * 10))); do
    grep -qxF "$2" "$prefs" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to 30 seconds for the game's confirmation and closes it: a window
# of the game other than the main window, the help and the splash screen.
confirm_opened() {
  local w box=""
  for _ in $(seq 300); do
    for w in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
      case " $E2E_MW $E2E_HELP " in *" $w "*) continue ;; esac
      xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_SPLASH && continue
      box=$w
    done
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || e2e_fail "no confirmation window"
  e2e_shot "confirmation-$box"
  e2e_activate "$box"
  e2e_key Return
  e2e_wait_gone 10 "$box" || e2e_fail "the confirmation stayed"
}

e2e_start_display
e2e_start_game "$binary" en_US.UTF-8
e2e_wait_started Help
first=$E2E_PID
echo "running: pid $first, main window $E2E_MW"

# The player put the game away; a file manager opens a document with Zumblo.
xdotool windowminimize --sync "$E2E_MW" || e2e_fail "cannot minimize the main window"
e2e_wait_gone 10 "$E2E_MW" || e2e_fail "the main window is still shown after minimizing"
# Named relative to the folder it is started in.
e2e_user_command
(cd "$docs" && "${E2E_COMMAND[@]}" 'level one.bef') >"$E2E_WORK/second.log" 2>&1 &
second=$!
for _ in $(seq 600); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && { kill "$second"; e2e_fail "the second start is still running"; }
second_exit=0
wait "$second" || second_exit=$?
cat "$E2E_WORK/second.log"
[ "$second_exit" = 0 ] || e2e_fail "the second start ended with $second_exit"
echo "second start: exit 0"

wait_listed 30 "$docs/level one.bef" || e2e_fail "the file is not in the recent-files list"
confirm_opened
for _ in $(seq 100); do e2e_viewable "$E2E_MW" && break; sleep 0.1; done
e2e_viewable "$E2E_MW" || e2e_fail "the main window stayed minimized"
one_main_window
e2e_running || e2e_fail "the running game ended"
echo "one main window, shown again; the file listed in $prefs"

# A start with no file: the game comes back in front, with the focus.
xdotool windowminimize --sync "$E2E_MW" || e2e_fail "cannot minimize the main window"
e2e_wait_gone 10 "$E2E_MW" || e2e_fail "the main window is still shown after minimizing"
timeout 60 "${E2E_COMMAND[@]}" >"$E2E_WORK/second.log" 2>&1 || { cat "$E2E_WORK/second.log"; e2e_fail "a start with no file failed"; }
for _ in $(seq 100); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$E2E_MW" ] && break; sleep 0.1; done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$E2E_MW" ] || e2e_fail "the main window did not get the focus back"
one_main_window
echo "a start with no file: the main window back, active"

# --version answers by itself, the running game aside.
version=$(timeout 20 "${E2E_COMMAND[@]}" --version) || e2e_fail "--version failed beside a running game"
[[ $version =~ ^Zumblo\ [0-9] ]] || e2e_fail "--version printed '$version'"

# A crash leaves the socket behind; the next start takes it over.
runtime=$E2E_RUNTIME
ls "$runtime"/zumblo-* >/dev/null 2>&1 || e2e_fail "no socket in the runtime folder"
kill -9 "$first"
wait "$first" 2>/dev/null
E2E_PID=""
ls "$runtime"/zumblo-* >/dev/null 2>&1 || e2e_fail "the crash took the socket with it: nothing stale to take over"
"${E2E_COMMAND[@]}" "$docs/other.ref" >"$E2E_WORK/log" 2>&1 &
E2E_PID=$!
e2e_wait_started Help
echo "after the crash: pid $E2E_PID, main window $E2E_MW"
wait_listed 30 "$docs/other.ref" || e2e_fail "the file given to the new start is not in the list"
grep -qxF "$docs/level one.bef" "$prefs" || e2e_fail "the first file left the list"
confirm_opened
one_main_window
e2e_shot after-takeover
e2e_activate "$E2E_MW"
e2e_key ctrl+q
e2e_wait_exit 10 || e2e_fail "still running after Ctrl+Q"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT"
echo "PASS"
