# SPDX-License-Identifier: MIT
"""The extension quorbel._quorbel, compiled with the library's own sources in it, so that neither CMake
nor an installed libquorbel is needed. The rest of the package is described in pyproject.toml."""
import glob
import os
import platform
import re

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = os.path.dirname(os.path.abspath(__file__))
STABLE_ABI = "cp310"  # the first stable ABI with fast calls


def version():
    """The one version, from project() in CMakeLists.txt."""
    with open(os.path.join(HERE, "CMakeLists.txt"), encoding="utf-8") as cmake:
        return re.search(r"project\(quorbel\s+VERSION\s+([\d.]+)", cmake.read()).group(1)


def library_sources():
    """The library's sources as src/CMakeLists.txt takes them: all of src/ but the command's, and the
    kernels in the folder of the processor's family."""
    sources = [path for path in sorted(glob.glob("src/*.cpp"))
               if os.path.basename(path) not in ("command_driver.cpp", "main.cpp")]
    if re.match(r"^(x86_64|AMD64|amd64|i.86)$", platform.machine()):
        sources += sorted(glob.glob("src/x86/*.cpp"))
    elif re.match(r"^(aarch64|arm64|ARM64)$", platform.machine()):
        sources += sorted(glob.glob("src/arm/*.cpp"))
    return sources


class build_library_and_module(build_ext):
    """C++17 for the library's sources and C for the module's, each with its own flags, on compilers
    that take GCC's."""

    def build_extensions(self):
        if self.compiler.compiler_type == "unix":
            compile_one = self.compiler._compile

            def compile_with_language_flags(obj, source, ext, cc_args, extra_postargs, pp_opts):
                if source.endswith(".cpp"):
                    flags = ["-std=c++17", "-fno-exceptions", "-fno-rtti", "-fvisibility=hidden",
                             "-fvisibility-inlines-hidden"]
                else:
                    flags = ["-std=c99", "-fvisibility=hidden"]
                compile_one(obj, source, ext, cc_args, extra_postargs + flags, pp_opts)

            self.compiler._compile = compile_with_language_flags
            for extension in self.extensions:
                # Nothing of libgcc_s at run time, and only the entry point exported (GNU ld).
                extension.extra_link_args += ["-static-libgcc"]
                if platform.system() == "Linux":
                    extension.extra_link_args += ["-Wl,--version-script=python/exports.map"]
        super().build_extensions()


setup(
    version=version(),
    ext_modules=[Extension(
        "quorbel._quorbel",
        sources=["python/quorbel_module.c", *library_sources()],
        include_dirs=["include", "src"],
        define_macros=[("Py_LIMITED_API", "0x030A0000")],
        py_limited_api=True,
    )],
    cmdclass={"build_ext": build_library_and_module},
    options={"bdist_wheel": {"py_limited_api": STABLE_ABI}, "build": {"build_base": "build-python"}},
)
