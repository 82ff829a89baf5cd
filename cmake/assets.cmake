# Generated game sounds. Nothing here is committed: everything is made in the build tree.
#   assets/voice/<id>.wav       spoken by espeak-ng from the lists in content/speech/
#   assets/sfx/<name>.wav       sound effects from our synthesizer (tools/synth)
#   assets/music/menu_loop.wav  the menu's music loop, from the same synthesizer
#   assets/manifest.json        every clip above with its length in seconds

find_program(PIPWICK_ESPEAK_NG espeak-ng)
if(NOT PIPWICK_ESPEAK_NG)
  message(FATAL_ERROR "espeak-ng not found: install the Debian package espeak-ng (scripts/setup.sh does)")
endif()

# A friendly, unhurried voice for small children: a female variant, slower and a little higher.
set(PIPWICK_VOICE en-us+f3)
set(PIPWICK_VOICE_WORDS_PER_MINUTE 125)
set(PIPWICK_VOICE_PITCH 62)

file(GLOB PIPWICK_SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
list(FILTER PIPWICK_SYNTH_SOURCES EXCLUDE REGEX "tools/synth/main\\.cpp$")
add_library(pipwick_synth_lib STATIC ${PIPWICK_SYNTH_SOURCES})
target_include_directories(pipwick_synth_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools/synth)
target_link_libraries(pipwick_synth_lib PUBLIC nlohmann_json::nlohmann_json)
# The generator runs in every build, so it is optimised even in debug builds.
target_compile_options(pipwick_synth_lib PRIVATE -O2)
add_executable(pipwick_synth ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
target_link_libraries(pipwick_synth PRIVATE pipwick_synth_lib)

set(PIPWICK_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
# Each step's clip index (the list of WAVs it wrote) is its stamp and feeds the manifest.
set(PIPWICK_CLIP_INDEX_DIR ${CMAKE_BINARY_DIR}/asset-clips)
set(PIPWICK_CLIP_INDEXES)

# One step per speech list: a changed line re-speaks that list only.
file(GLOB PIPWICK_SPEECH_LISTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/speech/*.txt)
foreach(list_file ${PIPWICK_SPEECH_LISTS})
  get_filename_component(list_name ${list_file} NAME_WE)
  set(index ${PIPWICK_CLIP_INDEX_DIR}/voice_${list_name}.txt)
  add_custom_command(OUTPUT ${index}
    COMMAND pipwick_synth voice ${PIPWICK_ESPEAK_NG} ${PIPWICK_VOICE} ${PIPWICK_VOICE_WORDS_PER_MINUTE}
            ${PIPWICK_VOICE_PITCH} ${list_file} ${PIPWICK_ASSET_OUT}/voice ${index}
    DEPENDS pipwick_synth ${list_file}
    COMMENT "Speaking content/speech/${list_name}.txt"
    VERBATIM)
  list(APPEND PIPWICK_CLIP_INDEXES ${index})
endforeach()

add_custom_command(OUTPUT ${PIPWICK_CLIP_INDEX_DIR}/sfx.txt
  COMMAND pipwick_synth sfx ${PIPWICK_ASSET_OUT}/sfx ${PIPWICK_CLIP_INDEX_DIR}/sfx.txt
  DEPENDS pipwick_synth
  COMMENT "Synthesizing sound effects"
  VERBATIM)
add_custom_command(OUTPUT ${PIPWICK_CLIP_INDEX_DIR}/music.txt
  COMMAND pipwick_synth music ${PIPWICK_ASSET_OUT}/music ${PIPWICK_CLIP_INDEX_DIR}/music.txt
  DEPENDS pipwick_synth
  COMMENT "Synthesizing the menu music"
  VERBATIM)
list(APPEND PIPWICK_CLIP_INDEXES ${PIPWICK_CLIP_INDEX_DIR}/sfx.txt ${PIPWICK_CLIP_INDEX_DIR}/music.txt)

add_custom_command(OUTPUT ${PIPWICK_ASSET_OUT}/manifest.json
  COMMAND pipwick_synth manifest ${PIPWICK_ASSET_OUT} ${PIPWICK_ASSET_OUT}/manifest.json ${PIPWICK_CLIP_INDEXES}
  DEPENDS pipwick_synth ${PIPWICK_CLIP_INDEXES}
  COMMENT "Writing assets/manifest.json"
  VERBATIM)
add_custom_target(pipwick_assets ALL DEPENDS ${PIPWICK_ASSET_OUT}/manifest.json)

# The synthesizer's tests (tests/tools) link its library and speak through the same espeak-ng.
# Their target is made after this file is read, so the link is added at the end of the
# top-level directory.
function(pipwick_link_synth_tests)
  if(TARGET test_tools)
    target_link_libraries(test_tools PRIVATE pipwick_synth_lib)
    target_compile_definitions(test_tools PRIVATE PIPWICK_ESPEAK_NG="${PIPWICK_ESPEAK_NG}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pipwick_link_synth_tests)
