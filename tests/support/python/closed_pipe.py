# SPDX-License-Identifier: MIT
"""Runs a command with its standard output a pipe whose reader has already gone, SIGPIPE ignored as a
shell's `trap '' PIPE` leaves it: prints the status and what it wrote to standard error."""
import os
import signal
import subprocess
import sys

reader, writer = os.pipe()
os.close(reader)
done = subprocess.run(sys.argv[1:], stdout=writer, stderr=subprocess.PIPE,
                      preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN), check=False)
print(done.returncode, done.stderr.decode(errors="replace").strip())
