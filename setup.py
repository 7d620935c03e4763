# SPDX-License-Identifier: MIT
"""The extension quorbel._quorbel, compiled with the library's own sources in it, so that neither CMake
nor an installed libquorbel is needed. The rest of the package is described in pyproject.toml."""
import glob
import os
import platform
import re

from setuptools import Extension, setup

HERE = os.path.dirname(os.path.abspath(__file__))
STABLE_ABI = "cp310"  # the first stable ABI with fast calls


def version():
    """The one version, from project() in CMakeLists.txt."""
    with open(os.path.join(HERE, "CMakeLists.txt"), encoding="utf-8") as cmake:
        return re.search(r"project\(quorbel\s+VERSION\s+([\d.]+)", cmake.read()).group(1)


def library_sources():
    """The library's sources as src/CMakeLists.txt takes them: all of src/ but the command's, and every
    processor family's folder (each file holds nothing off its own family)."""
    return [path for path in sorted(glob.glob("src/*.cpp")) + sorted(glob.glob("src/*/*.cpp"))
            if os.path.basename(path) not in ("command_driver.cpp", "main.cpp")]


# The library's C++ and the module's C each get their own flags through setuptools' public interface:
# build_clib compiles the library into a static archive with its cflags, which build_ext links into the
# extension. Flags in GCC's words, which Clang takes too; MSVC's elsewhere.
if platform.system() == "Windows" and not os.environ.get("CC", "").endswith("gcc"):
    LIBRARY_FLAGS = ["/std:c++17", "/EHs-c-", "/D_HAS_EXCEPTIONS=0"]
    MODULE_FLAGS = []
    LINK_FLAGS = []
else:
    LIBRARY_FLAGS = ["-std=c++17", "-fno-exceptions", "-fno-rtti", "-fvisibility=hidden",
                     "-fvisibility-inlines-hidden"]
    MODULE_FLAGS = ["-std=c99", "-fvisibility=hidden"]
    # Nothing of libgcc_s at run time, and only the entry point exported (GNU ld).
    LINK_FLAGS = ["-static-libgcc"] + (["-Wl,--version-script=python/exports.map"]
                                       if platform.system() == "Linux" else [])


setup(
    version=version(),
    libraries=[("quorbel", {"sources": library_sources(), "include_dirs": ["include", "src"],
                            "cflags": LIBRARY_FLAGS})],
    ext_modules=[Extension(
        "quorbel._quorbel",
        sources=["python/quorbel_module.c"],
        include_dirs=["include"],
        define_macros=[("Py_LIMITED_API", "0x030A0000")],
        extra_compile_args=MODULE_FLAGS,
        extra_link_args=LINK_FLAGS,
        py_limited_api=True,
    )],
    options={"bdist_wheel": {"py_limited_api": STABLE_ABI}, "build": {"build_base": "build-python"}},
)
