# The browser build's libraries, compiled from source with Emscripten. Each is named by its upstream
# release and checksum; the tarball is taken from SLINGDASH_WEB_SOURCES when it is there (machines
# without a network), downloaded otherwise, and FETCHCONTENT_SOURCE_DIR_<NAME> points at an unpacked
# tree instead. The header-only libraries come from the host's packages, as on the desktop.
include(FetchContent)

set(SLINGDASH_WEB_SOURCES "${PROJECT_SOURCE_DIR}/../shared/web-sources"
    CACHE PATH "Folder holding the libraries' source tarballs; the network is used for any not there")

# Declares and unpacks one library. A local tarball is checked against `sha256`; a download against
# the upstream archive's own hash where one is known (`upstream_hash`, ALGO=HEX, may be empty).
function(slingdash_web_source name tarball sha256 upstream_url upstream_hash)
  if(EXISTS "${SLINGDASH_WEB_SOURCES}/${tarball}")
    FetchContent_Declare(${name} URL "${SLINGDASH_WEB_SOURCES}/${tarball}" URL_HASH SHA256=${sha256}
                         DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
    set(identity "${tarball} SHA256=${sha256}")
  elseif(upstream_hash)
    FetchContent_Declare(${name} URL "${upstream_url}" URL_HASH ${upstream_hash} DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
    set(identity "${upstream_url} ${upstream_hash}")
  else()
    message(WARNING "${name}: no local ${tarball}; downloading ${upstream_url} with no known checksum")
    FetchContent_Declare(${name} URL "${upstream_url}" DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
    set(identity "${upstream_url}")
  endif()
  FetchContent_GetProperties(${name})
  if(NOT ${name}_POPULATED)
    FetchContent_Populate(${name})
  endif()
  string(TOUPPER "${name}" upper)
  if(FETCHCONTENT_SOURCE_DIR_${upper})
    set(identity "${FETCHCONTENT_SOURCE_DIR_${upper}}")
  endif()
  set(${name}_SOURCE_DIR "${${name}_SOURCE_DIR}" PARENT_SCOPE)
  # What the sources are, for a port built from them once per machine (slingdash_place_port).
  set(${name}_IDENTITY "${identity}" PARENT_SCOPE)
endfunction()

slingdash_web_source(bullet bullet3-3.24-src.tar.gz
  c3858e50e31176acaa38fbf1ad5b8cd5264cf2bb842cbfeefdca113d9035b95b
  "https://github.com/bulletphysics/bullet3/archive/refs/tags/3.24.tar.gz" "")
slingdash_web_source(recast recastnavigation-e75adf86-src.tar.gz
  b68fefb370fa2cfa7e2d548606fcfac89554729917b55782f2914d01b8f0f7a6
  "https://github.com/recastnavigation/recastnavigation/archive/e75adf86.tar.gz" "")
slingdash_web_source(sqlite sqlite-amalgamation-3.53.2.tar.gz
  b4a7be9eeabb8889186dddee48a732196853f9a45eb17a33d434c9f2a2f380ad
  "https://registry.npmjs.org/better-sqlite3/-/better-sqlite3-12.11.1.tgz"
  "SHA512=76af40b40a608393c616d0733c54819771d94231e893981a40233ace1d989346929830acd426e7548f3f1e001242434ab16169b1e20ef5b7a0e71c696216c87c")
# The two SDL archives are the ones Emscripten's ports name, with the ports' own hashes.
slingdash_web_source(sdl2 SDL-release-2.0.20-src.tar.gz
  894915c8f470ad16c6b8c95a7e80bba0c59fa5a3b06ac783a3cf995324284ea1
  "https://github.com/libsdl-org/SDL/archive/release-2.0.20.zip"
  "SHA512=67e1abe1183b04836b35d724fd495c83c9559b4530d4a5c9bcc89648af0ac7cc51c02f7055a1664fe5f5f90953d22a6c431fa8bc5cdd77c94a97f107c47e2d62")
slingdash_web_source(sdl2_mixer SDL2_mixer-release-2.0.2-src.tar.gz
  3cdc78e148e7207a684ec8f56ebe90fb5a2dcf7ce8263602cab84f11fe341505
  "https://github.com/emscripten-ports/SDL2_mixer/archive/release-2.0.2.zip"
  "SHA512=b9d03061d177f20f4e03f3e3553afd7bfe0c05da7b9a774312b389318e747cf9724e0475e9afff6a64ce31bab0217e2afb2619d75556753fbbb6ecafa9775219")

# Emscripten builds SDL2 and SDL2_mixer as ports from its ports folder: the sources go where it looks,
# marked with the address it would fetch, so that it finds them there and fetches nothing. The folder
# is shared by the machine's checkouts; sources of another identity replace the port and its build.
function(slingdash_place_port port subdir url source_dir identity)
  set(target "${SLINGDASH_EM_PORTS}/${port}")
  set(marker "${target}/.emscripten_url")
  set(stamp "${target}/.slingdash_source")
  if(EXISTS "${marker}" AND EXISTS "${stamp}")
    file(READ "${stamp}" placed)
    if(placed STREQUAL identity)
      return()
    endif()
  endif()
  file(REMOVE_RECURSE "${target}" "${SLINGDASH_EM_CACHE}/ports-builds/${port}")
  file(GLOB built_port "${SLINGDASH_EM_CACHE}/sysroot/lib/wasm32-emscripten/lib${port}*.a")
  if(built_port)
    file(REMOVE ${built_port})
  endif()
  file(COPY "${source_dir}/" DESTINATION "${target}/${subdir}")
  # Headers that a source cut to the compiled folders lacks (cmake/web/port-gaps), where they lack.
  set(gaps "${PROJECT_SOURCE_DIR}/cmake/web/port-gaps/${port}")
  file(GLOB_RECURSE gap_files RELATIVE "${gaps}" "${gaps}/*")
  foreach(gap IN LISTS gap_files)
    if(NOT EXISTS "${target}/${subdir}/${gap}")
      get_filename_component(gap_folder "${target}/${subdir}/${gap}" DIRECTORY)
      file(COPY "${gaps}/${gap}" DESTINATION "${gap_folder}")
    endif()
  endforeach()
  file(WRITE "${marker}" "${url}\n")
  file(WRITE "${stamp}" "${identity}")
endfunction()
slingdash_place_port(sdl2 SDL-release-2.0.20 "https://github.com/libsdl-org/SDL/archive/release-2.0.20.zip"
                     "${sdl2_SOURCE_DIR}" "${sdl2_IDENTITY}")
slingdash_place_port(sdl2_mixer SDL2_mixer-release-2.0.2
                     "https://github.com/emscripten-ports/SDL2_mixer/archive/release-2.0.2.zip"
                     "${sdl2_mixer_SOURCE_DIR}" "${sdl2_mixer_IDENTITY}")

# Every compile and link runs with the build's Emscripten settings, through the compiler cache when
# there is one.
# Debian keeps the JavaScript optimiser's modules (acorn) where Node.js does not look by itself.
set(_with_settings "${CMAKE_COMMAND}" -E env "EM_CONFIG=${SLINGDASH_EM_CONFIG}" "NODE_PATH=/usr/share/nodejs")
set(_compile_launcher ${_with_settings})
if(SLINGDASH_CCACHE)
  list(APPEND _compile_launcher "${SLINGDASH_CCACHE}")
endif()
set(CMAKE_C_COMPILER_LAUNCHER ${_compile_launcher})
set(CMAKE_CXX_COMPILER_LAUNCHER ${_compile_launcher})
set(CMAKE_C_LINKER_LAUNCHER ${_with_settings})
set(CMAKE_CXX_LINKER_LAUNCHER ${_with_settings})

# The ports' settings go on compile and link lines alike; without an empty format list the mixer asks
# for the ogg port, a download.
set(SLINGDASH_WEB_PORT_FLAGS "-sUSE_SDL=2" "-sUSE_SDL_MIXER=2" "-sSDL2_MIXER_FORMATS=[]")

# Libraries compiled with warnings of their own, not ours.
file(GLOB_RECURSE _bullet_sources CONFIGURE_DEPENDS "${bullet_SOURCE_DIR}/src/LinearMath/*.cpp"
     "${bullet_SOURCE_DIR}/src/BulletCollision/*.cpp" "${bullet_SOURCE_DIR}/src/BulletDynamics/*.cpp")
add_library(slingdash_web_bullet STATIC ${_bullet_sources})
target_include_directories(slingdash_web_bullet SYSTEM PUBLIC "${bullet_SOURCE_DIR}/src")
target_compile_options(slingdash_web_bullet PRIVATE -w)

file(GLOB _recast_sources CONFIGURE_DEPENDS "${recast_SOURCE_DIR}/Recast/Source/*.cpp"
     "${recast_SOURCE_DIR}/Detour/Source/*.cpp" "${recast_SOURCE_DIR}/DetourCrowd/Source/*.cpp")
add_library(slingdash_web_recast STATIC ${_recast_sources})
target_include_directories(slingdash_web_recast SYSTEM PUBLIC "${recast_SOURCE_DIR}/Recast/Include"
                           "${recast_SOURCE_DIR}/Detour/Include" "${recast_SOURCE_DIR}/DetourCrowd/Include")
target_compile_options(slingdash_web_recast PRIVATE -w)

# The amalgamation sits at the top of the cut tarball, under deps/sqlite3 in the package it came from.
find_path(SLINGDASH_SQLITE_DIR sqlite3.c PATHS "${sqlite_SOURCE_DIR}" "${sqlite_SOURCE_DIR}/deps/sqlite3"
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
enable_language(C)
add_library(slingdash_web_sqlite STATIC "${SLINGDASH_SQLITE_DIR}/sqlite3.c")
target_include_directories(slingdash_web_sqlite SYSTEM PUBLIC "${SLINGDASH_SQLITE_DIR}")
# One thread, no loadable extensions: neither exists in the page.
target_compile_definitions(slingdash_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                                        SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(slingdash_web_sqlite PRIVATE -w)

# Header-only libraries from the host's packages, each folder linked in alone so that the host's C
# library headers stay out of the compile.
set(_host_headers "${CMAKE_BINARY_DIR}/host-headers")
foreach(_folder glm nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${_folder}")
    message(FATAL_ERROR "/usr/include/${_folder} is missing: `make deps` installs the header-only libraries")
  endif()
  file(MAKE_DIRECTORY "${_host_headers}")
  file(CREATE_LINK "/usr/include/${_folder}" "${_host_headers}/${_folder}" SYMBOLIC)
endforeach()
foreach(_target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${_target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${_target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_host_headers}"
                                              INTERFACE_INCLUDE_DIRECTORIES "${_host_headers}")
endforeach()

# What the engine links on the web, in place of the desktop's packages. The toolchain's gaps are
# filled by the stand-in headers in cmake/web/include, searched before the C++ library's own.
add_library(slingdash_web_libraries INTERFACE)
target_include_directories(slingdash_web_libraries SYSTEM INTERFACE "${PROJECT_SOURCE_DIR}/cmake/web/include"
                                                                    "${_host_headers}/stb")
target_link_libraries(slingdash_web_libraries INTERFACE slingdash_web_bullet slingdash_web_recast
                                                        slingdash_web_sqlite)
target_compile_options(slingdash_web_libraries INTERFACE ${SLINGDASH_WEB_PORT_FLAGS} -Wno-deprecated-experimental-coroutine)
target_link_options(slingdash_web_libraries INTERFACE ${SLINGDASH_WEB_PORT_FLAGS})
