#!/usr/bin/env bash
# Prints the Windows target that Wine runs on this machine: i686 where the
# kernel runs 32-bit programs, x86_64 where it does not (ia32 emulation off).
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  echo i686
else
  echo x86_64
fi
