# Writes OUT (a C++ source) with the identity of the sources being built: the commit, and when the
# tree has changes, a hash of them. Replays name the build that made them with it, so a replay from
# other code is refused rather than replayed wrongly. Run at every build; the file is only rewritten
# when the identity changed, so an unchanged tree relinks nothing.
find_package(Git QUIET)
set(commit "unknown")
set(changes "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    set(commit "unknown")
  else()
    # Tracked changes and the names and contents of new files, all of which change what is built.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} diff HEAD -- engine game app CMakeLists.txt cmake
                    OUTPUT_VARIABLE diff ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} ls-files --others --exclude-standard -- engine game app
                    OUTPUT_VARIABLE untracked ERROR_QUIET)
    set(changes "${diff}${untracked}")
    string(REPLACE "\n" ";" untrackedList "${untracked}")
    foreach(file IN LISTS untrackedList)
      if(file AND EXISTS "${SOURCE_DIR}/${file}")
        file(SHA256 "${SOURCE_DIR}/${file}" fileHash)
        string(APPEND changes "${fileHash}")
      endif()
    endforeach()
  endif()
endif()
set(id "${VERSION}-${commit}")
if(NOT changes STREQUAL "")
  string(SHA256 changesHash "${changes}")
  string(SUBSTRING "${changesHash}" 0 12 changesHash)
  set(id "${id}-changed-${changesHash}")
endif()
set(text "// Generated at build time from the source tree; do not edit.\n#include \"app/BuildId.h\"\n\nnamespace app {\nconst char* BuildId() { return \"${id}\"; }\n} // namespace app\n")
file(WRITE "${OUT}.tmp" "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
