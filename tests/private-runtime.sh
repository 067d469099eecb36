#!/bin/sh
# Runs one test with a runtime folder of its own (mode 0700), removed afterwards, so that
# no test reaches the desktop's sound server or shares runtime files with another test.
dir=$(mktemp -d) || exit 1
chmod 0700 "$dir"
XDG_RUNTIME_DIR=$dir "$@"
status=$?
rm -rf "$dir"
exit $status
