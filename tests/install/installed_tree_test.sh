#!/usr/bin/env bash
# The installed tree of a build (cmake --install into a fresh folder), one
# part of it per run, checked with the desktop's own tools as the desktop
# would use it:
#   installed_tree_test.sh BUILD_DIR entries|metainfo|icons|filetype|thumbnailer|manuals
set -uo pipefail
build=$1
part=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
share=$prefix/share
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; exit 1; }
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The width and height of a PNG file, from its header.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<< "$bytes"
  echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
}

is_png() { [ "$(od -An -c -j1 -N3 "$1" | tr -d ' ')" = PNG ]; }

# The value of KEY in a desktop-style file.
entry_value() { sed -n "s/^$2=//p" "$1" | head -n 1; }

case $part in
entries)
  for name in org.example.pixwork org.example.hubdeck; do
    entry=$share/applications/$name.desktop
    [ -f "$entry" ] || { fail "no $entry"; continue; }
    said=$(desktop-file-validate "$entry" 2>&1) || fail "$name: desktop-file-validate failed"
    [ -z "$said" ] || fail "$name: desktop-file-validate says: $said"
    # Started by the menu, the programs work at home, with no shell between.
    exec_line=$(entry_value "$entry" Exec)
    program=${exec_line%% *}
    [ -x "$prefix/bin/$program" ] || fail "$name: Exec runs $program, which is not installed"
    case " $exec_line " in *" --home "*) ;; *) fail "$name: Exec=$exec_line lacks --home" ;; esac
    case $exec_line in *sh\ -c*|*\;*|*\$*|*\|*) fail "$name: Exec=$exec_line goes through a shell" ;; esac
    icon=$(entry_value "$entry" Icon)
    [ -f "$share/icons/hicolor/256x256/apps/$icon.png" ] || fail "$name: no icon $icon"
  done
  pixwork=$share/applications/org.example.pixwork.desktop
  [[ $(entry_value "$pixwork" Exec) == *" %f" ]] || fail "the editor's entry takes no file"
  [[ $(entry_value "$pixwork" MimeType) == *application/x-ccar\;* ]] || fail "the editor's entry names no car type"
  ;;
metainfo)
  files=("$share"/metainfo/*.metainfo.xml)
  [ "${#files[@]}" -eq 1 ] && [ -f "${files[0]}" ] || fail "not one metainfo file: ${files[*]}"
  said=$(appstreamcli validate --no-net --pedantic "${files[0]}" 2>&1) || fail "appstreamcli validate failed"
  echo "$said"
  if grep -qE '^[EWIP]:' <<< "$said"; then fail "appstreamcli validate has remarks"; fi
  # The README's pictures are its screenshots.
  for picture in launcher editor cars web; do
    grep -q "/docs/$picture.png</image>" "${files[0]}" || fail "no screenshot docs/$picture.png"
  done
  ;;
icons)
  for size in 16 22 24 32 48 64 128 256; do
    for icon in apps/org.example.pixwork.png mimetypes/application-x-ccar.png; do
      file=$share/icons/hicolor/${size}x$size/$icon
      if ! [ -f "$file" ] || ! is_png "$file"; then
        fail "no PNG $file"
      elif [ "$(png_size "$file")" != "${size}x$size" ]; then
        fail "$file is $(png_size "$file")"
      fi
    done
  done
  # Made from the racing car: the 15 x 15 one is the car itself, pixel for pixel.
  "$prefix/bin/carpng" export "$share/doc/pixwork/examples/racer.car" "$work/racer.png" ||
    fail "carpng export of the installed racer"
  "$prefix/bin/carpng" thumbnail 15 "$share/doc/pixwork/examples/racer.car" "$work/icon15.png"
  cmp -s "$work/racer.png" "$work/icon15.png" || fail "the icons are not the racing car"
  ;;
filetype)
  packages=$share/mime/packages/pixwork.xml
  [ -f "$packages" ] || fail "no $packages"
  export XDG_DATA_DIRS=$share:/usr/share XDG_DATA_HOME=$work/nothing
  update-mime-database "$share/mime" || fail "update-mime-database failed"
  grep -qx 'application/x-ccar text/plain' "$share/mime/subclasses" || fail "not a subclass of text/plain"
  grep -q '^[0-9]*:application/x-ccar:\*\.car$' "$share/mime/globs2" || fail "no glob *.car"
  cp "$share/doc/pixwork/examples/racer.car" "$work/racer.car"
  cp "$work/racer.car" "$work/racer"
  printf 'CCar' > "$work/header-only"
  echo "Not a car." > "$work/notes.car.txt"
  for check in "racer.car application/x-ccar" "racer application/x-ccar" \
               "header-only application/x-ccar" "notes.car.txt text/plain"; do
    read -r file expected <<< "$check"
    found=$(gio info -a standard::content-type "$work/$file" | sed -n 's/.*standard::content-type: //p')
    [ "$found" = "$expected" ] || fail "gio takes $file for '$found', not $expected"
    found=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$work/$file")
    [ "$found" = "$expected" ] || fail "xdg-mime takes $file for '$found', not $expected"
  done
  # A double click opens a car in the editor, not in a text editor.
  update-desktop-database "$share/applications" || fail "update-desktop-database failed"
  export XDG_CONFIG_HOME=$work/nothing XDG_CONFIG_DIRS=$work/nothing
  found=$(PATH=$prefix/bin:$PATH gio mime application/x-ccar | sed -n 's/^Default application for .*: //p')
  [ "$found" = org.example.pixwork.desktop ] || fail "car files open with '$found', not the editor"
  ;;
thumbnailer)
  entry=$share/thumbnailers/pixwork.thumbnailer
  [ -f "$entry" ] || { fail "no $entry"; exit 1; }
  [[ $(entry_value "$entry" MimeType) == *application/x-ccar\;* ]] || fail "the thumbnailer names no car type"
  read -r -a template <<< "$(entry_value "$entry" Exec)"
  [ "${template[*]}" = "carpng thumbnail %s %i %o" ] || fail "the thumbnailer runs ${template[*]}"
  # The command as a file manager runs it: each code one whole argument,
  # no shell, so a crafted name is only a name.
  thumbnail() {
    local argv=() word
    for word in "${template[@]}"; do
      case $word in %s) argv+=("$1") ;; %i) argv+=("$2") ;; %o) argv+=("$3") ;; *) argv+=("$word") ;; esac
    done
    (cd "$work" && PATH=$prefix/bin:/usr/bin:/bin "${argv[@]}")
  }
  crafted='$(touch pwned); touch pwned `touch pwned` "x.car'
  cp "$share/doc/pixwork/examples/racer.car" "$work/$crafted"
  cars=("$share"/doc/pixwork/examples/*.car "$work/$crafted")
  [ "${#cars[@]}" -eq 6 ] || fail "not five example cars: ${cars[*]}"
  for car in "${cars[@]}"; do
    for size in 128 256; do
      out=$work/thumbnail.png
      rm -f "$out"
      thumbnail "$size" "$car" "$out" || fail "thumbnail $size of $car failed"
      is_png "$out" && [ "$(png_size "$out")" = "${size}x$size" ] || fail "thumbnail $size of $car: no ${size}x$size PNG"
    done
  done
  [ ! -e "$work/pwned" ] || fail "a name ran a command"
  echo "CBus 1 2 3" > "$work/bad.car"
  thumbnail 128 "$work/bad.car" "$work/bad.png"
  status=$?
  [ "$status" -eq 1 ] || fail "a car that is not one: exit status $status, not 1"
  [ ! -e "$work/bad.png" ] || fail "a car that is not one left a picture"
  ;;
manuals)
  for page in pixwork hubdeck carpng; do
    manual=$share/man/man1/$page.1.gz
    [ -f "$manual" ] || { fail "no $manual"; continue; }
    said=$(mandoc -T lint "$manual" 2>&1) || fail "$page: mandoc -T lint failed"
    [ -z "$said" ] || fail "$page: mandoc -T lint says: $said"
    text=$(MANWIDTH=80 man --warnings -P cat -l "$manual" 2> "$work/warnings")
    [ -s "$work/warnings" ] && fail "$page: man warns: $(cat "$work/warnings")"
    for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO"; do
      grep -q "^$heading" <<< "$text" || fail "$page: no $heading"
    done
    grep -q "tarmaq" <<< "$text" || [ "$page" = carpng ] || fail "$page: says nothing of tarmaq"
  done
  ;;
*)
  echo "no part '$part'" >&2
  exit 2
  ;;
esac
[ "$failures" -eq 0 ] && echo "$part: all well"
[ "$failures" -eq 0 ]
