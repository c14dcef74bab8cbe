# Writes the static site: run as cmake -DSOURCE=<project> -DBINARY=<folder of porune.js>
# -DSITE=<site folder> -P make_site.cmake. The service worker's cache takes its name from a digest
# of everything else, so that a new version of the site replaces the cached one.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
set(web ${SOURCE}/web/site)
set(assets ${SOURCE}/assets)
set(files
  ${web}/index.html ${web}/boot.js ${web}/art_worker.js ${web}/painter.js ${web}/style.css
  ${web}/manifest.webmanifest
  ${BINARY}/porune.js ${BINARY}/porune.wasm ${BINARY}/porune_art.wasm
  ${assets}/ok.wav ${assets}/bad.wav
  ${assets}/haipic.png ${assets}/frame_h.png ${assets}/frame_v.png
  ${assets}/haipic@2x.png ${assets}/frame_h@2x.png ${assets}/frame_v@2x.png
  ${assets}/icon.png ${assets}/icon-48.png ${assets}/icon-128.png ${assets}/icon-256.png)
set(digests "")
foreach(f IN LISTS files)
  file(COPY ${f} DESTINATION ${SITE})
  file(SHA256 ${f} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 PORUNE_SITE_VERSION)
configure_file(${web}/sw.js.in ${SITE}/sw.js @ONLY)
