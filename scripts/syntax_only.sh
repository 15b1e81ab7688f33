#!/bin/sh
# Compiler launcher of the compile-alone check: the compiler checks the file without making code
# (its dependency file is still written, so only files whose headers changed are checked again);
# the object the build asked for is left empty.
out=
src=
prev=
for a in "$@"; do
  case "$prev" in
    -o) out=$a ;;
    -c) src=$a ;;
  esac
  prev=$a
done
if ! messages=$("$@" -fsyntax-only 2>&1); then
  printf '===== %s does not compile on its own =====\n%s\n' "$src" "$messages" >&2
  exit 1
fi
if [ -n "$messages" ]; then printf '%s\n' "$messages" >&2; fi
: >"$out"
