# SPDX-License-Identifier: MIT
"""A PostgreSQL server of its own, for the tests and the benchmark: a cluster made by initdb in a
temporary folder, reached through a Unix socket there and no TCP port, run as the postgres user when
started by root (the server refuses to run as root). Unless the installed extension is asked for, the
build's install rules put the extension under a folder of the cluster's, and the server looks for
extensions there first (extension_destdir, Debian's setting for testing an extension before it is
installed)."""
import os
import re
import shutil
import subprocess
import tempfile

BUILD_DIR = os.environ.get("QUORBEL_BUILD_DIR", "build")
BINDIR = os.environ.get("QUORBEL_PG_BINDIR", "/usr/lib/postgresql/15/bin")
CMAKE = os.environ.get("QUORBEL_CMAKE", "cmake")


class Error(Exception):
    """What the server answered to a statement that failed: its SQLSTATE, message and detail."""

    def __init__(self, sqlstate, message, detail):
        super().__init__(f"{sqlstate}: {message} ({detail})")
        self.sqlstate, self.message, self.detail = sqlstate, message, detail


class Server:
    """A running server; `sql` runs statements in its database postgres."""

    def __init__(self, installed=False):
        self.user = "postgres" if os.geteuid() == 0 else None
        self.folder = tempfile.mkdtemp(prefix="quorbel-postgresql-")
        self.data = os.path.join(self.folder, "data")
        self.extension = os.path.join(self.folder, "extension")
        settings = [("listen_addresses", "''"), ("unix_socket_directories", self.folder), ("fsync", "off")]
        if not installed:
            settings.append(("extension_destdir", self.extension))
        try:
            if not installed:
                self._install_extension()
            if self.user:
                shutil.chown(self.folder, self.user)
            self._run([os.path.join(BINDIR, "initdb"), "-D", self.data, "-U", "postgres", "--auth=trust",
                       "--no-sync", "--encoding=UTF8", "--locale=C.UTF-8"])
            options = [f"-c {name}={value}" for name, value in settings]
            self._run([os.path.join(BINDIR, "pg_ctl"), "-D", self.data, "-l", os.path.join(self.folder, "log"),
                       "-o", " ".join(options), "-w", "start"])
        except BaseException:
            self._remove()
            raise

    def _install_extension(self):
        """The build's install rules for the extension, under the cluster's own folder."""
        subprocess.run([CMAKE, "--install", BUILD_DIR, "--component", "postgresql"],
                       env={**os.environ, "DESTDIR": self.extension}, check=True, stdout=subprocess.DEVNULL)

    def _run(self, command, **options):
        return subprocess.run(command, user=self.user, check=True, capture_output=True, text=True,
                              cwd=self.folder, **options)

    def sql(self, statements):
        """The rows that the last of `statements` gives, one a line with | between columns; Error when
        one fails."""
        command = [os.path.join(BINDIR, "psql"), "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1",
                   "-v", "VERBOSITY=verbose", "-h", self.folder, "-U", "postgres", "-d", "postgres", "-f", "-"]
        result = subprocess.run(command, user=self.user, input=statements, capture_output=True, text=True,
                                check=False, cwd=self.folder)
        if result.returncode != 0:
            found = re.search(r"ERROR:  (\w{5}): (.*)", result.stderr)
            if not found:
                raise RuntimeError(result.stderr)
            detail = re.search(r"^DETAIL:  (.*)$", result.stderr, re.MULTILINE)
            raise Error(found.group(1), found.group(2), detail.group(1) if detail else None)
        return result.stdout.rstrip("\n")

    def log(self):
        with open(os.path.join(self.folder, "log"), encoding="utf-8", errors="replace") as log:
            return log.read()

    def stop(self):
        try:
            self._run([os.path.join(BINDIR, "pg_ctl"), "-D", self.data, "-m", "fast", "-w", "stop"])
        finally:
            self._remove()

    def _remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()


if __name__ == "__main__":
    # python3 server.py [--installed] STATEMENTS: what they give in a server of their own, the
    # extension taken from the build (QUORBEL_BUILD_DIR) or, with --installed, from the system's folders.
    import sys

    with Server(installed=sys.argv[1] == "--installed") as server:
        print(server.sql(sys.argv[-1]))
