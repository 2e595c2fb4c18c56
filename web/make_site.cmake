# Writes the site into SITE from the linked program in PROGRAM. The program's files get names
# that carry their content's hash (tessaro.<12 hex digits>.wasm), so a host may cache them for
# good and a new build can never be answered with an old file; the page learns those names, the
# sizes and the whole hashes (to check what arrives) from a table written into it; the service
# worker's cache is named after the fingerprint of the whole site, so any change installs a new
# worker.
set(program_files tessaro.js tessaro.wasm tessaro.data)
# What the page downloads before the game can start (its progress bar counts these); the later
# parts of the assets (web/make_parts.cmake) come after the first Play frame (web/later_parts.js).
set(start_files tessaro.js tessaro.wasm tessaro.data)
file(GLOB later_parts RELATIVE ${PROGRAM} ${PROGRAM}/tessaro-*.data)
list(SORT later_parts)
list(APPEND program_files ${later_parts})
set(icons icon-192.png icon-512.png icon-maskable-512.png)
set(page_sources index.html page_boot.js page_update.js manifest.webmanifest)

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

set(fingerprint "")
set(entries "")
set(hashed_files "")
foreach(file ${program_files})
  file(SHA256 ${PROGRAM}/${file} sha256)
  string(SUBSTRING ${sha256} 0 12 hash)
  string(REGEX REPLACE "^([^.]+)\\.(.+)$" "\\1.${hash}.\\2" hashed ${file})
  file(COPY_FILE ${PROGRAM}/${file} ${SITE}/${hashed})
  file(SIZE ${PROGRAM}/${file} size)
  list(APPEND entries "\"${file}\": {\"url\": \"${hashed}\", \"size\": ${size}, \"sha256\": \"${sha256}\"}")
  list(APPEND hashed_files ${hashed})
  string(APPEND fingerprint ${hash})
endforeach()
foreach(file ${icons})
  file(COPY_FILE ${SOURCE}/icons/${file} ${SITE}/${file})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND fingerprint ${hash})
endforeach()
foreach(file ${page_sources})
  file(SHA256 ${SOURCE}/${file} hash)
  string(APPEND fingerprint ${hash})
endforeach()
string(SHA256 fingerprint "${fingerprint}")
string(SUBSTRING ${fingerprint} 0 16 TESSARO_SITE_VERSION)

list(JOIN entries ",\n    " entries)
set(start "")
foreach(file ${start_files})
  list(APPEND start "\"${file}\"")
endforeach()
list(JOIN start ", " start)
set(TESSARO_SITE "{\n  \"version\": \"${TESSARO_SITE_VERSION}\",\n  \"files\": {\n    ${entries}\n  },\n  \"start\": [${start}]\n}")
file(READ ${SOURCE}/page_boot.js TESSARO_PAGE_BOOT)
file(READ ${SOURCE}/page_update.js TESSARO_PAGE_UPDATE)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)

set(TESSARO_SITE_FILES "")
foreach(file index.html manifest.webmanifest ${icons} ${hashed_files})
  string(APPEND TESSARO_SITE_FILES "  './${file}',\n")
endforeach()
configure_file(${SOURCE}/service-worker.js.in ${SITE}/service-worker.js @ONLY)
