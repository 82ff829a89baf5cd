# Generated game sounds, all Ogg Vorbis. Nothing here is committed: everything is made in the
# build tree.
#   assets/voice/<id>.ogg       spoken by Festival from the lists in content/speech/
#   assets/sfx/<name>.ogg       sound effects from our synthesizer (tools/synth)
#   assets/music/menu_loop.ogg  the menu's music loop, from the same synthesizer
#   assets/manifest.json        every clip above with its length in seconds
# Every clip is cut to its sound at the ends and set to one loudness (tools/synth/clip_finish.hpp).

function(pipwick_require_program var program package)
  find_program(${var} ${program})
  if(NOT ${var})
    message(FATAL_ERROR "${program} not found: install the Debian package ${package} (scripts/setup.sh does)")
  endif()
endfunction()
pipwick_require_program(PIPWICK_FESTIVAL festival festival)
pipwick_require_program(PIPWICK_SOX sox sox)
pipwick_require_program(PIPWICK_OGGENC oggenc vorbis-tools)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PIPWICK_VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)

# A natural, unhurried and friendly voice for small children: Festival's HTS voice of a woman
# (festvox-us-slt-hts), slowed to 0.8 of its rate (a prompt takes 20 % longer: 186 words a minute
# within a phrase instead of 224) and raised a semitone (median pitch 186 Hz instead of 174).
set(PIPWICK_VOICE cmu_us_slt_arctic_hts)
set(PIPWICK_VOICE_SPEED 0.8)
set(PIPWICK_VOICE_PITCH_CENTS 100)
# oggenc's quality for every clip: at 0 a spoken clip takes 8 KB on average; -1 would save a
# fifth.
set(PIPWICK_VORBIS_QUALITY 0)

file(GLOB PIPWICK_SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
list(FILTER PIPWICK_SYNTH_SOURCES EXCLUDE REGEX "tools/synth/main\\.cpp$")
add_library(pipwick_synth_lib STATIC ${PIPWICK_SYNTH_SOURCES})
target_include_directories(pipwick_synth_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools/synth)
target_link_libraries(pipwick_synth_lib PUBLIC nlohmann_json::nlohmann_json PkgConfig::PIPWICK_VORBISFILE)
# The generator runs in every build, so it is optimised even in debug builds.
target_compile_options(pipwick_synth_lib PRIVATE -O2)
add_executable(pipwick_synth ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
target_link_libraries(pipwick_synth PRIVATE pipwick_synth_lib)

set(PIPWICK_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
# Spoken clips are kept here by a hash of their text and settings; a rebuild copies them.
set(PIPWICK_SPEECH_CACHE ${CMAKE_BINARY_DIR}/speech-cache)
# Each step's clip index (the list of clips it wrote) feeds the manifest.
set(PIPWICK_CLIP_INDEX_DIR ${CMAKE_BINARY_DIR}/asset-clips)

# The lines of each list are spoken in steps of up to PIPWICK_LINES_PER_STEP: a Festival start
# costs more than a word, and the steps still spread over every core the build is given.
# The ids are read here (a changed list reconfigures); the generator reads and checks the
# lines themselves.
set(PIPWICK_LINES_PER_STEP 16)
file(GLOB PIPWICK_SPEECH_LISTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/speech/*.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PIPWICK_SPEECH_LISTS})
set(PIPWICK_VOICE_CLIPS)
function(pipwick_speak_step list_file ids)
  get_filename_component(list_name ${list_file} NAME)
  list(TRANSFORM ids PREPEND ${PIPWICK_ASSET_OUT}/voice/ OUTPUT_VARIABLE clips)
  list(TRANSFORM clips APPEND .ogg)
  list(GET ids 0 first)
  add_custom_command(OUTPUT ${clips}
    COMMAND pipwick_synth voice ${PIPWICK_FESTIVAL} ${PIPWICK_SOX} ${PIPWICK_OGGENC} ${PIPWICK_VOICE}
            ${PIPWICK_VOICE_SPEED} ${PIPWICK_VOICE_PITCH_CENTS} ${PIPWICK_VORBIS_QUALITY}
            ${PIPWICK_SPEECH_CACHE} ${list_file} ${PIPWICK_ASSET_OUT}/voice ${ids}
    DEPENDS pipwick_synth ${list_file}
    COMMENT "Speaking content/speech/${list_name} from ${first}"
    VERBATIM)
  set(PIPWICK_VOICE_CLIPS ${PIPWICK_VOICE_CLIPS} ${clips} PARENT_SCOPE)
endfunction()
foreach(list_file ${PIPWICK_SPEECH_LISTS})
  file(STRINGS ${list_file} lines REGEX "^[ \t]*[a-z0-9_]+[ \t]*=")
  set(step_ids)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*([a-z0-9_]+).*" "\\1" id "${line}")
    list(APPEND step_ids ${id})
    list(LENGTH step_ids count)
    if(count EQUAL PIPWICK_LINES_PER_STEP)
      pipwick_speak_step(${list_file} "${step_ids}")
      set(step_ids)
    endif()
  endforeach()
  if(step_ids)
    pipwick_speak_step(${list_file} "${step_ids}")
  endif()
endforeach()
list(JOIN PIPWICK_VOICE_CLIPS "\n" voice_index)
file(CONFIGURE OUTPUT ${PIPWICK_CLIP_INDEX_DIR}/voice.txt CONTENT "${voice_index}\n")

add_custom_command(OUTPUT ${PIPWICK_CLIP_INDEX_DIR}/sfx.txt
  COMMAND pipwick_synth sfx ${PIPWICK_OGGENC} ${PIPWICK_VORBIS_QUALITY} ${PIPWICK_ASSET_OUT}/sfx
          ${PIPWICK_CLIP_INDEX_DIR}/sfx.txt
  DEPENDS pipwick_synth
  COMMENT "Synthesizing sound effects"
  VERBATIM)
add_custom_command(OUTPUT ${PIPWICK_CLIP_INDEX_DIR}/music.txt
  COMMAND pipwick_synth music ${PIPWICK_OGGENC} ${PIPWICK_VORBIS_QUALITY} ${PIPWICK_ASSET_OUT}/music
          ${PIPWICK_CLIP_INDEX_DIR}/music.txt
  DEPENDS pipwick_synth
  COMMENT "Synthesizing the menu music"
  VERBATIM)
set(PIPWICK_CLIP_INDEXES ${PIPWICK_CLIP_INDEX_DIR}/voice.txt ${PIPWICK_CLIP_INDEX_DIR}/sfx.txt
    ${PIPWICK_CLIP_INDEX_DIR}/music.txt)

add_custom_command(OUTPUT ${PIPWICK_ASSET_OUT}/manifest.json
  COMMAND pipwick_synth manifest ${PIPWICK_ASSET_OUT} ${PIPWICK_ASSET_OUT}/manifest.json ${PIPWICK_CLIP_INDEXES}
  DEPENDS pipwick_synth ${PIPWICK_CLIP_INDEXES} ${PIPWICK_VOICE_CLIPS}
  COMMENT "Writing assets/manifest.json"
  VERBATIM)
add_custom_target(pipwick_assets ALL DEPENDS ${PIPWICK_ASSET_OUT}/manifest.json)

# The synthesizer's tests (tests/tools) link its library and run the same programs. Their
# target is made after this file is read, so the link is added at the end of the top-level
# directory.
function(pipwick_link_synth_tests)
  if(TARGET test_tools)
    target_link_libraries(test_tools PRIVATE pipwick_synth_lib)
    target_compile_definitions(test_tools PRIVATE
      PIPWICK_FESTIVAL="${PIPWICK_FESTIVAL}" PIPWICK_SOX="${PIPWICK_SOX}" PIPWICK_OGGENC="${PIPWICK_OGGENC}"
      PIPWICK_VOICE="${PIPWICK_VOICE}" PIPWICK_VOICE_SPEED="${PIPWICK_VOICE_SPEED}"
      PIPWICK_VOICE_PITCH_CENTS=${PIPWICK_VOICE_PITCH_CENTS} PIPWICK_VORBIS_QUALITY=${PIPWICK_VORBIS_QUALITY}
      PIPWICK_SPEECH_DIR="${CMAKE_SOURCE_DIR}/content/speech")
    add_dependencies(test_tools pipwick_assets)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pipwick_link_synth_tests)
