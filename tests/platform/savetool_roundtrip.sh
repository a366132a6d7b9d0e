#!/usr/bin/env bash
# The save tool: a plain INI text wrapped and shown again is the same text; a plain file (a save
# left open) is shown as it stands; a missing file is an error.
set -euo pipefail
tool="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf '[settings]\r\nsoul_points=500\r\nkeyb_goleft="A"\r\n' > "$dir/plain.ini"
"$tool" wrap "$dir/plain.ini" "$dir/savedata.ini"
[[ "$(head -c 2 "$dir/savedata.ini")" != "[s" ]] || { echo "not wrapped"; exit 1; }
cmp "$dir/plain.ini" <("$tool" show "$dir/savedata.ini") || { echo "round trip differs"; exit 1; }
cmp "$dir/plain.ini" <("$tool" show "$dir/plain.ini") || { echo "plain file not shown as is"; exit 1; }
if "$tool" show "$dir/missing.ini" 2>/dev/null; then echo "missing file accepted"; exit 1; fi
if "$tool" frobnicate 2>/dev/null; then echo "bad command accepted"; exit 1; fi
echo ok
