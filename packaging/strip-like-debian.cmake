# Run by CPack on the staged files before packing: strips the programs as
# Debian's dh_strip does, also dropping the compiler's .comment and .note
# sections that a plain strip keeps. Every ELF file of the package counts,
# wherever it lies (the game itself is in usr/lib/games/zorvel).
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(program ${programs})
  file(READ "${program}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(
      COMMAND "${CPACK_ZORVEL_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded "${program}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "strip failed on ${program}")
    endif()
  endif()
endforeach()
