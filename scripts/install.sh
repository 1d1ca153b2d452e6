#!/usr/bin/env bash
# Installs a built program folder: scripts/install.sh SOURCE_FOLDER [PREFIX]
# (PREFIX defaults to ~/.local/opt/orvanta).
#
# Copies what the build made into PREFIX: the files and folders named in
# SOURCE_FOLDER/.manifest, which the build writes. What running the program
# from the build folder left there (settings, downloads, outputs, merge parts)
# is not the build's and stays behind. Writes the desktop entry
# $XDG_DATA_HOME/applications/orvanta.desktop with the icon in the hicolor
# theme, and PREFIX/Uninstall.txt, the list dismantor removes: files first,
# then the folders that hold them, deepest first, the installation folder
# itself last as "<SDIR>" so that its empty parents go too.
#
# PREFIX is new, empty or an earlier installation (an Uninstall.txt of ours);
# any other folder is refused untouched. Installing over an installation
# updates it, keeps the user's Se001.ini and User.ini, and keeps listing the
# files of the older version that remain, so that dismantor removes them too.
#
# Nothing is written through a link: each file is copied to a new temporary
# name made in its folder and renamed over its final name (a rename replaces
# a link there, never follows it), and a folder of PREFIX that is a link, or
# anything else in the way of a folder or file, stops the installation before
# anything is written.
set -euo pipefail
# Names are bytes: patterns and sorting must not trip over text that is not UTF-8.
export LC_ALL=C

fail() {
    echo "install.sh: $*" >&2
    exit 1
}

source_dir="${1:?usage: install.sh SOURCE_FOLDER [PREFIX]}"
prefix="${2:-$HOME/.local/opt/orvanta}"
[[ -x "$source_dir/orvanta" && -x "$source_dir/dismantor" ]] ||
    fail "$source_dir holds no built orvanta and dismantor"
[[ -f "$source_dir/.manifest" ]] ||
    fail "$source_dir holds no list of what the build made (.manifest); build it again"
# Names the list cannot hold: a line break splits a line in two, and dismantor
# reads a line holding "<DIR>" or "<SDIR>" anywhere as a folder line.
is_listable() {
    [[ "$1" != *[$'\n\r']* && "$1" != *"<DIR>"* && "$1" != *"<SDIR>"* ]]
}
is_listable "$prefix" || fail "the installation folder's name holds a line break, \"<DIR>\" or \"<SDIR>\""
source_dir="$(realpath -e -- "$source_dir")"
prefix="$(realpath -m -- "$prefix")"
if [[ "$prefix" == "$source_dir" || "$prefix" == "$source_dir"/* ]]; then
    fail "$prefix lies in the folder it would be copied from"
fi
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
entry="$data_home/applications/orvanta.desktop"
icon="$data_home/icons/hicolor/256x256/apps/orvanta.png"
list="$prefix/Uninstall.txt"
# The user's settings and profiles survive an update.
kept=(Se001.ini User.ini)

is_kept() {
    local name
    for name in "${kept[@]}"; do [[ "$1" == "$name" ]] && return 0; done
    return 1
}

# A path relative to the program folder with no empty, "." or ".." part,
# that the list can hold.
is_plain() {
    [[ -n "$1" && "/$1/" != *//* && "/$1/" != */./* && "/$1/" != */../* ]] && is_listable "$1"
}

# What the build made: files, and folders (those of each file included);
# `inner` holds the folders that have something of the build below them.
files=()
declare -A shipped=() folders=() inner=()
add_folders_of() {
    local path="$1"
    while [[ "$path" == */* ]]; do
        path="${path%/*}"
        folders["$path"]=1
        inner["$path"]=1
    done
}
while IFS= read -r name || [[ -n "$name" ]]; do
    if [[ "$name" == */ ]]; then
        name="${name%/}"
        is_plain "$name" || fail "the manifest names \"$name/\", not a folder inside $source_dir"
        [[ -d "$source_dir/$name" && ! -L "$source_dir/$name" ]] ||
            fail "the folder $source_dir/$name that the manifest names is missing"
        folders["$name"]=1
        add_folders_of "$name"
    else
        is_plain "$name" || fail "the manifest names \"$name\", not a file inside $source_dir"
        [[ -f "$source_dir/$name" && ! -L "$source_dir/$name" ]] ||
            fail "the file $source_dir/$name that the manifest names is missing"
        files+=("$name")
        shipped["$name"]=1
        add_folders_of "$name"
    fi
done < "$source_dir/.manifest"
for name in orvanta dismantor skins/mark_256.png; do
    [[ -n "${shipped[$name]:-}" ]] || fail "the manifest of $source_dir does not name $name"
done

# Only a new or empty folder, or an earlier installation, is installed into.
earlier=false
if [[ -e "$prefix" ]]; then
    [[ -d "$prefix" ]] || fail "$prefix is not a folder"
    [[ -r "$prefix" && -x "$prefix" ]] || fail "$prefix cannot be read"
    if [[ -f "$list" && ! -L "$list" && "$(head -n 1 -- "$list" | tr -d '\r')" == "Orvanta Uninstall" ]]; then
        earlier=true
    elif [[ -n "$(find "$prefix" -mindepth 1 -maxdepth 1 -print -quit)" ]]; then
        fail "$prefix is not empty and holds no earlier installation of Orvanta; choose a new or an empty folder"
    fi
fi

# Everything in the way is found before anything is written: a link or a file
# where a folder belongs, a folder where a file belongs. A link the user made
# in place of a folder that receives nothing (OutputVideo to a larger disk)
# is left as it is, and left out of the list.
mapfile -t all_folders < <(printf '%s\n' "${!folders[@]}" | sort)
own_folders=()
for dir in "${all_folders[@]}"; do
    [[ -n "$dir" ]] || continue
    path="$prefix/$dir"
    if [[ -L "$path" && -z "${inner[$dir]:-}" ]]; then
        continue
    fi
    if [[ -L "$path" || (-e "$path" && ! -d "$path") ]]; then
        fail "$path is in the way: a link or a file where the folder $dir belongs"
    fi
    own_folders+=("$dir")
done
for name in "${files[@]}"; do
    path="$prefix/$name"
    [[ -L "$path" || ! -d "$path" ]] || fail "$path is in the way: a folder where the file $name belongs"
done

# The temporary file being written, removed if the installation stops.
pending=""
trap '[[ -z "$pending" ]] || rm -f -- "$pending"' EXIT
new_file_mode="$(printf '%o' $((0666 & ~8#$(umask))))"

# A new, empty file in the folder of `path` that did not exist before (mktemp
# creates it exclusively), held in $pending.
make_pending() {
    pending="$(mktemp -- "${1%/*}/.installing.XXXXXXXXXX")"
}

# Renames $pending over `path`: a link there is replaced, never followed, and
# -T keeps a folder there from taking the file in.
commit_pending() {
    mv -fT -- "$pending" "$1"
    pending=""
}

# A running program is replaced, never written into, and no half file
# appears under the final name.
place() {
    local from="$1" to="$2"
    make_pending "$to"
    cp --no-dereference --preserve=mode,timestamps -- "$from" "$pending"
    commit_pending "$to"
}

write_atomically() {
    local path="$1"
    make_pending "$path"
    cat > "$pending"
    chmod "$new_file_mode" -- "$pending"
    commit_pending "$path"
}

# A folder written into resolves to itself: no link anywhere on its way.
check_own_folder() {
    [[ "$(realpath -e -- "$1")" == "$1" ]] || fail "$1 is in the way: it leads out of $prefix"
}

# The earlier list, read before it is replaced.
earlier_lines=()
if [[ "$earlier" == true ]]; then
    mapfile -t earlier_lines < <(tail -n +2 -- "$list" | tr -d '\r')
fi

mkdir -p -- "${prefix:?}"
check_own_folder "$prefix"
for dir in "${own_folders[@]}"; do
    mkdir -p -- "$prefix/${dir:?}"
    check_own_folder "$prefix/$dir"
done
for name in "${files[@]}"; do
    if is_kept "$name" && [[ -e "$prefix/$name" || -L "$prefix/$name" ]]; then
        continue
    fi
    place "$source_dir/$name" "$prefix/$name"
done

# String values of the desktop entry: a backslash is written doubled.
escaped() {
    printf '%s' "${1//\\/\\\\}"
}

# Exec values: quoted as the desktop entry format asks ("%" is a field code),
# then escaped as every string value is (so a backslash of the quoting is
# written doubled too).
exec_value() {
    escaped "$(quoted "$1")"
}

quoted() {
    local value="$1"
    value="${value//%/%%}"
    value="${value//\\/\\\\}"
    value="${value//\"/\\\"}"
    value="${value//\`/\\\`}"
    value="${value//\$/\\\$}"
    printf '"%s"' "$value"
}

# The types "Open With" offers the program for, as the shared MIME database
# names them (with the older and newer names of renamed ones): every source
# type of the open dialog and every container of the catalog. MIDI, which the
# open dialog lists, is left out: nothing in the program reads it.
mime_types=(
    video/mp4 video/x-m4v video/3gpp video/3gpp2 video/quicktime video/x-matroska video/webm
    video/x-msvideo video/vnd.avi video/x-ms-wmv application/vnd.ms-asf video/x-ms-asf
    video/x-flv application/vnd.adobe.flash.movie application/x-shockwave-flash
    video/mpeg video/mp2t video/dv video/ogg video/x-theora+ogg video/x-ogm+ogg
    application/vnd.rn-realmedia video/x-nsv
    audio/mpeg audio/mp2 audio/aac audio/mp4 audio/x-m4b audio/ac3 audio/vnd.dts
    audio/x-wav audio/vnd.wave audio/x-aiff audio/flac audio/x-flac audio/x-ms-wma
    audio/ogg audio/x-vorbis+ogg audio/x-flac+ogg audio/x-speex+ogg audio/x-opus+ogg
    audio/x-matroska audio/x-musepack audio/x-ape audio/x-wavpack audio/x-tta audio/vnd.rn-realaudio
)

mkdir -p -- "$(dirname -- "$icon")" "$(dirname -- "$entry")"
place "$source_dir/skins/mark_256.png" "$icon"
# StartupWMClass is the class Qt gives the windows under X11 (the program's
# application name); under Wayland the desktop file name "orvanta" it sets
# matches the entry's name.
write_atomically "$entry" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.4
Name=Orvanta
GenericName=Video Converter
Comment=Convert video and audio files
Keywords=video;audio;convert;converter;transcode;encode;MP4;MKV;AVI;MP3;
Exec=$(exec_value "$prefix/orvanta") %F
Path=$(escaped "$prefix")
Icon=orvanta
Terminal=false
StartupWMClass=Orvanta
Categories=AudioVideo;Video;AudioVideoEditing;
MimeType=$(printf '%s;' "${mime_types[@]}")
Actions=Uninstall;

[Desktop Action Uninstall]
Name=Uninstall Orvanta
Exec=$(exec_value "$prefix/dismantor")
DESKTOP

# What the list names: this installation's files and folders, the user's
# settings the program makes, and what the earlier list named that is still
# there, a plain file or folder inside PREFIX.
declare -A listed_files=() listed_folders=()
for name in "${files[@]}" "${kept[@]}" Uninstall.txt; do
    listed_files["$prefix/$name"]=1
done
for dir in "${own_folders[@]}"; do
    listed_folders["$prefix/$dir"]=1
done
for line in "${earlier_lines[@]}"; do
    path="${line#<DIR>}"
    [[ "$line" != "<SDIR>"* && "$path" == "$prefix"/* ]] || continue
    is_plain "${path#"$prefix"/}" || continue
    [[ -z "${listed_files[$path]:-}" && -z "${listed_folders[$path]:-}" && ! -L "$path" ]] || continue
    if [[ "$line" == "<DIR>"* ]]; then
        [[ -d "$path" && "$(realpath -e -- "$path")" == "$path" ]] && listed_folders["$path"]=1
    else
        [[ -f "$path" && "$(realpath -e -- "$path")" == "$path" ]] && listed_files["$path"]=1
    fi
done

{
    echo "Orvanta Uninstall"
    printf '%s\n' "${!listed_files[@]}" | sort
    for path in "${!listed_folders[@]}"; do
        slashes="${path//[!\/]/}"
        printf '%d %s\n' "${#slashes}" "$path"
    done | sort -rn | while IFS= read -r line; do
        echo "<DIR>${line#* }"
    done
    echo "<SDIR>$prefix"
} | write_atomically "$list"

echo "Orvanta is installed in $prefix"
