# Who maintains the Debian package: the PORUNE_MAINTAINER setting, or else the person who makes the
# package, named the way Debian's own tools take it (DEBFULLNAME and DEBEMAIL). The value goes
# into the package's control file and changelog, so only a plain "Name <address>" is taken.

# Stops with a message when `value` is set but not a plain "Name <user@host>".
function(porune_check_maintainer value what)
  if(NOT value STREQUAL "" AND NOT value MATCHES "^[^<>\r\n]*[^<>\r\n ] <[^<>@ \r\n]+@[^<>@ \r\n]+>$")
    message(FATAL_ERROR "${what} must read \"Name <user@host>\", on one line: '${value}'")
  endif()
endfunction()

# Sets `out` to the maintainer, or to an empty string when nobody is named.
function(porune_debian_maintainer setting out)
  set(who "${setting}")
  if(who STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(who "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
    porune_check_maintainer("${who}" "DEBFULLNAME and DEBEMAIL")
  endif()
  set(${out} "${who}" PARENT_SCOPE)
endfunction()
