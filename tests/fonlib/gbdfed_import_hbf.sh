#!/bin/sh
# Imports the HBF header $1 into gbdfed as a user would: File, Import,
# HBF Font, its path in the file chooser. Run under xvfb-run, with no
# window manager: keys go to the window under the pointer. Prints the
# names of the windows then open, and gbdfed's standard error.
gbdfed 2>gbdfed.err &
gbdfed=$!
main=$(xdotool search --sync --name "gbdfed - " | head -1)
sleep 1
xdotool mousemove --window "$main" 50 50
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key i
sleep 0.5
xdotool key h
chooser=$(xdotool search --sync --name "Open HBF Font" | head -1)
sleep 0.5
xdotool mousemove --window "$chooser" 100 100
sleep 0.3
# A slash opens the chooser's location line; then the whole path replaces it.
xdotool type "/"
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 "$1"
sleep 0.5
xdotool key Return
sleep 3
xdotool search --name "." getwindowname %@ 2>/dev/null
kill "$gbdfed"
cat gbdfed.err >&2
