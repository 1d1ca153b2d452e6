#!/usr/bin/env bash
# Installs a built program folder: scripts/install.sh SOURCE_FOLDER [PREFIX]
# (PREFIX defaults to ~/.local/opt/orvanta).
#
# Copies the program folder into PREFIX, writes the desktop entry
# $XDG_DATA_HOME/applications/orvanta.desktop with the icon in the hicolor
# theme, and PREFIX/Uninstall.txt, the list dismantor removes: files first,
# then the folders that hold them, deepest first, the installation folder
# itself last as "<SDIR>" so that its empty parents go too. Installing over
# an installation updates it and keeps the user's Se001.ini and User.ini.
set -euo pipefail

source_dir="${1:?usage: install.sh SOURCE_FOLDER [PREFIX]}"
prefix="${2:-$HOME/.local/opt/orvanta}"
[[ -x "$source_dir/orvanta" && -x "$source_dir/dismantor" ]] || {
    echo "install.sh: $source_dir holds no built orvanta and dismantor" >&2
    exit 1
}
source_dir="$(realpath "$source_dir")"
prefix="$(realpath -m "$prefix")"
if [[ "$prefix" == "$source_dir" || "$prefix" == "$source_dir"/* ]]; then
    echo "install.sh: $prefix lies in the folder it would be copied from" >&2
    exit 1
fi
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
entry="$data_home/applications/orvanta.desktop"
icon="$data_home/icons/hicolor/256x256/apps/orvanta.png"
# The user's settings and profiles survive an update.
kept=(Se001.ini User.ini)

# A line break in a name would split an Uninstall.txt line in two.
if find "$source_dir" -name $'*[\n\r]*' | grep -q .; then
    echo "install.sh: a file name in $source_dir holds a line break" >&2
    exit 1
fi

is_kept() {
    local name
    for name in "${kept[@]}"; do [[ "$1" == "$name" ]] && return 0; done
    return 1
}

# Copies through a temp name and a rename: a running program is replaced,
# never written into, and no half file appears under the final name.
place() {
    local from="$1" to="$2"
    cp -p "$from" "$to.installing"
    mv -f "$to.installing" "$to"
}

mkdir -p "$prefix"
(cd "$source_dir" && find . -mindepth 1 -type d -printf '%P\n') | while IFS= read -r dir; do
    mkdir -p "$prefix/$dir"
done
(cd "$source_dir" && find . -type f -printf '%P\n') | while IFS= read -r file; do
    if is_kept "$file" && [[ -e "$prefix/$file" ]]; then
        continue
    fi
    place "$source_dir/$file" "$prefix/$file"
done

# Exec values: quoted as the desktop entry format asks ("%" is a field code).
quoted() {
    local value="$1"
    value="${value//%/%%}"
    value="${value//\\/\\\\}"
    value="${value//\"/\\\"}"
    value="${value//\`/\\\`}"
    value="${value//\$/\\\$}"
    printf '"%s"' "$value"
}

write_atomically() {
    local path="$1"
    mkdir -p "$(dirname "$path")"
    cat > "$path.installing"
    mv -f "$path.installing" "$path"
}

mkdir -p "$(dirname "$icon")"
place "$source_dir/skins/mark_256.png" "$icon"
write_atomically "$entry" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.0
Name=Orvanta
GenericName=Video Converter
Comment=Convert video and audio files
Exec=$(quoted "$prefix/orvanta") %F
Path=$prefix
Icon=orvanta
Terminal=false
Categories=AudioVideo;Video;AudioVideoEditing;
MimeType=video/mp4;video/x-matroska;video/webm;video/x-msvideo;video/quicktime;video/mpeg;audio/mpeg;audio/x-wav;
Actions=Uninstall;

[Desktop Action Uninstall]
Name=Uninstall Orvanta
Exec=$(quoted "$prefix/dismantor")
DESKTOP

{
    echo "Orvanta Uninstall"
    (cd "$source_dir" && find . -type f -printf '%P\n') | sort | while IFS= read -r file; do
        echo "$prefix/$file"
    done
    for name in "${kept[@]}"; do
        [[ -e "$source_dir/$name" ]] || echo "$prefix/$name"
    done
    echo "$prefix/Uninstall.txt"
    (cd "$source_dir" && find . -mindepth 1 -type d -printf '%d %P\n') | sort -rn | while read -r _ dir; do
        echo "<DIR>$prefix/$dir"
    done
    echo "<SDIR>$prefix"
} | write_atomically "$prefix/Uninstall.txt"

echo "Orvanta is installed in $prefix"
