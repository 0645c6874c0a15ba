# Browser build toolchain: Debian's Emscripten, with a writable compiler cache and ports folder. The
# system cache is frozen and holds no ports; this copy links the system's prebuilt libraries instead of
# copying them, so it costs a few megabytes, and SDL2 / SDL2_mixer are built into it from the sources
# the build fetched (see WebDependencies.cmake). It lives outside the checkout, at one path per machine,
# so that every clone compiles against the same system headers and the compiler cache serves them all.
set(SLINGDASH_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Emscripten installation")
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_user_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(_user_cache "$ENV{HOME}/.cache")
endif()
set(SLINGDASH_EMSCRIPTEN_STATE "${_user_cache}/slingdash/emscripten"
    CACHE PATH "Writable Emscripten cache and ports of the browser build")
set(SLINGDASH_EM_CACHE "${SLINGDASH_EMSCRIPTEN_STATE}/cache")
set(SLINGDASH_EM_PORTS "${SLINGDASH_EMSCRIPTEN_STATE}/ports")
set(SLINGDASH_EM_CONFIG "${CMAKE_BINARY_DIR}/emscripten-config.py")

if(NOT EXISTS "${SLINGDASH_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "No Emscripten at ${SLINGDASH_EMSCRIPTEN_ROOT}: `make web` installs it (package emscripten)")
endif()

# The cache: real folders and small files, links to the system's archives.
get_property(_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
set(_system_cache "${SLINGDASH_EMSCRIPTEN_ROOT}/cache")
if(NOT _in_try_compile AND NOT EXISTS "${SLINGDASH_EM_CACHE}/sysroot_install.stamp")
  file(REMOVE_RECURSE "${SLINGDASH_EM_CACHE}")
  file(GLOB_RECURSE _cache_files RELATIVE "${_system_cache}" "${_system_cache}/*")
  foreach(_file IN LISTS _cache_files)
    get_filename_component(_folder "${SLINGDASH_EM_CACHE}/${_file}" DIRECTORY)
    file(MAKE_DIRECTORY "${_folder}")
    if(_file MATCHES "\\.(a|o)$")
      file(CREATE_LINK "${_system_cache}/${_file}" "${SLINGDASH_EM_CACHE}/${_file}" SYMBOLIC)
    elseif(NOT _file STREQUAL "cache.lock")
      file(COPY_FILE "${_system_cache}/${_file}" "${SLINGDASH_EM_CACHE}/${_file}")
    endif()
  endforeach()
endif()
file(MAKE_DIRECTORY "${SLINGDASH_EM_PORTS}")

# Emscripten's own settings plus ours; every compile and link reads them through EM_CONFIG.
file(READ "${SLINGDASH_EMSCRIPTEN_ROOT}/.emscripten" _system_config)
string(REGEX REPLACE "\nFROZEN_CACHE[^\n]*" "" _system_config "${_system_config}")
file(WRITE "${SLINGDASH_EM_CONFIG}.new" "${_system_config}
FROZEN_CACHE = False
CACHE = '${SLINGDASH_EM_CACHE}'
PORTS = '${SLINGDASH_EM_PORTS}'
")
file(COPY_FILE "${SLINGDASH_EM_CONFIG}.new" "${SLINGDASH_EM_CONFIG}" ONLY_IF_DIFFERENT)
file(REMOVE "${SLINGDASH_EM_CONFIG}.new")
set(ENV{EM_CONFIG} "${SLINGDASH_EM_CONFIG}")

include("${SLINGDASH_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
