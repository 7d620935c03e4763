# SPDX-License-Identifier: MIT
# quorbel_target_warnings(<target>): the project's warning set, private to the target.
function(quorbel_target_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow
    $<$<BOOL:${QUORBEL_WERROR}>:-Werror>)
endfunction()
