# Writes the static site: run as cmake -DSOURCE=<project> -DBINARY=<folder of porune.js>
# -DSITE=<site folder> -P make_site.cmake. The page carries its start-up scripts (first_density.js,
# boot.js, and offline.js, which keeps the site for offline play) and its stylesheet (style.css)
# inline, each allowed by its digest in the page's security policy: the scripts then start the
# pictures and sounds as soon as the page is parsed, with no request for a script first, and the
# page is styled before they run. The service worker's cache takes its name from a digest of
# everything else, so that a new version of the site replaces the cached one.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
set(web ${SOURCE}/web/site)
set(assets ${SOURCE}/assets)
set(files
  ${web}/art_worker.js ${web}/painter.js ${web}/manifest.webmanifest
  ${BINARY}/porune.js ${BINARY}/porune.wasm ${BINARY}/porune_art.wasm
  ${assets}/ok.wav ${assets}/bad.wav
  ${assets}/haipic.png ${assets}/frame_h.png ${assets}/frame_v.png
  ${assets}/haipic@2x.png ${assets}/frame_h@2x.png ${assets}/frame_v@2x.png
  ${assets}/haipic@3x.png ${assets}/frame_h@3x.png ${assets}/frame_v@3x.png
  ${assets}/haipic@4x.png ${assets}/frame_h@4x.png ${assets}/frame_v@4x.png
  ${assets}/haipic@6x.png ${assets}/frame_h@6x.png ${assets}/frame_v@6x.png
  ${assets}/icon.png ${assets}/icon-48.png ${assets}/icon-128.png ${assets}/icon-256.png
  ${assets}/icon-512.png ${assets}/icon-maskable-512.png)

# The base64 form of the bytes that `hex` spells, as a security policy names a digest.
function(hex_to_base64 hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(result "")
  set(at 0)
  while(at LESS length)
    # Three bytes (six hex digits) make four characters; a shorter last group is padded.
    math(EXPR left "${length} - ${at}")
    if(left GREATER 6)
      set(left 6)
    endif()
    string(SUBSTRING "${hex}" ${at} ${left} group)
    math(EXPR missing "(6 - ${left}) / 2")
    math(EXPR value "0x${group} << (8 * ${missing})")
    set(characters "")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 character)
      string(APPEND characters "${character}")
    endforeach()
    if(missing GREATER 0)
      math(EXPR keep "4 - ${missing}")
      string(SUBSTRING "${characters}" 0 ${keep} characters)
      foreach(pad RANGE 1 ${missing})
        string(APPEND characters "=")
      endforeach()
    endif()
    string(APPEND result "${characters}")
    math(EXPR at "${at} + 6")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The numbers of the room rule (frontend/room.h, with the client area's size and the base density
# of frontend/layout.h), as a script's object: first_density.js guesses the program's density with
# them.
function(frontend_number header name out)
  file(READ ${SOURCE}/frontend/${header} text)
  if(NOT text MATCHES "inline constexpr [a-z]+ ${name} = ([0-9.]+);")
    message(FATAL_ERROR "frontend/${header} has no number ${name}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
frontend_number(room.h kSmallestScale smallest_scale)
frontend_number(room.h kSmallestDpi smallest_dpi)
frontend_number(room.h kLargestCanvas largest_canvas)
frontend_number(layout.h kClientWidth client_width)
frontend_number(layout.h kClientHeight client_height)
frontend_number(layout.h kBaseDpi base_dpi)
math(EXPR largest_dpi "${base_dpi} * ${largest_canvas} / ${client_width}")
set(room_numbers "{width: ${client_width}, height: ${client_height}, baseDpi: ${base_dpi}, smallestScale: ${smallest_scale}, smallestDpi: ${smallest_dpi}, largestDpi: ${largest_dpi}}")

# The page with `file` in place of the element `tag` that loads it, as an element `inline`, and
# its digest added to the policy's `directive`. The comments stay in the sources: a script's lines
# that are only a comment, and a stylesheet's comments, are left out of the page, which every
# visit downloads and parses before anything starts.
file(READ ${web}/index.html page)
function(inline file tag inline directive)
  file(READ ${file} text)
  string(REPLACE "PORUNE_ROOM_NUMBERS" "${room_numbers}" text "${text}")
  if(inline STREQUAL "script")
    string(REGEX REPLACE "^[ \t]*//[^\n]*\n" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
  else()
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/\n?" "" text "${text}")
  endif()
  if(text MATCHES "</${inline}")
    message(FATAL_ERROR "${file} cannot be inlined: it holds </${inline}")
  endif()
  string(FIND "${page}" "${tag}" found)
  string(FIND "${page}" "${directive} 'self'" policy)
  if(found LESS 0 OR policy LESS 0)
    message(FATAL_ERROR "index.html has no ${tag}, or no ${directive} in its policy")
  endif()
  string(SHA256 digest "${text}")
  hex_to_base64(${digest} digest)
  string(REPLACE "${tag}" "<${inline}>${text}</${inline}>" page "${page}")
  string(REPLACE "${directive} 'self'" "${directive} 'self' 'sha256-${digest}'" page "${page}")
  set(page "${page}" PARENT_SCOPE)
endfunction()
inline(${web}/first_density.js [[<script src="first_density.js"></script>]] script script-src)
inline(${web}/boot.js [[<script src="boot.js"></script>]] script script-src)
inline(${web}/offline.js [[<script src="offline.js"></script>]] script script-src)
inline(${web}/style.css [[<link rel="stylesheet" href="style.css">]] style style-src)
file(WRITE ${SITE}/index.html "${page}")

set(digests "")
foreach(f IN LISTS files)
  file(COPY ${f} DESTINATION ${SITE})
  file(SHA256 ${f} digest)
  string(APPEND digests ${digest})
endforeach()
file(SHA256 ${SITE}/index.html digest)
string(APPEND digests ${digest})
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 PORUNE_SITE_VERSION)
configure_file(${web}/sw.js.in ${SITE}/sw.js @ONLY)
