# SPDX-License-Identifier: MIT
"""Statements run by psql against the server that libpq's variables name (PGHOST, PGPORT, PGUSER,
PGPASSWORD, PGDATABASE), as pg_virtualenv sets them: for the sweeps and the benchmark."""
import re
import subprocess


class Error(Exception):
    """What the server answered to a statement that failed: its SQLSTATE, message and detail."""

    def __init__(self, sqlstate, message, detail):
        super().__init__(f"{sqlstate}: {message} ({detail})")
        self.sqlstate, self.message, self.detail = sqlstate, message, detail


def sql(statements, database=None):
    """The rows that the last of `statements` gives, one a line with | between columns; Error when one
    fails."""
    command = ["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-v", "VERBOSITY=verbose", "-f", "-"]
    if database:
        command += ["-d", database]
    result = subprocess.run(command, input=statements, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        found = re.search(r"ERROR:  (\w{5}): (.*)", result.stderr)
        if not found:
            raise RuntimeError(result.stderr)
        detail = re.search(r"^DETAIL:  (.*)$", result.stderr, re.MULTILINE)
        raise Error(found.group(1), found.group(2), detail.group(1) if detail else None)
    return result.stdout.rstrip("\n")
