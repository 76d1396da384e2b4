#!/bin/sh
# Rebuilds every picture, sprite sheet, particle file and sound into assets/.
#   tools/assets/generate.sh [--only sheets|pictures|sounds|particle|icons]...
# Installs its Debian packages first when they are missing; quick when present.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

need=""
# Debian's own interpreter: the drawing libraries are installed for it.
py=/usr/bin/python3
"$py" -c 'import PIL, numpy' 2>/dev/null || need="$need python3-pil python3-numpy"
command -v lame >/dev/null 2>&1 || need="$need lame"
[ -f /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf ] || need="$need fonts-comic-neue"
if [ -n "$need" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "installing:$need"
    $sudo apt-get install -y $need >/dev/null 2>&1 || {
        $sudo apt-get update >/dev/null
        $sudo apt-get install -y $need >/dev/null
    }
fi

export PYTHONDONTWRITEBYTECODE=1
exec "$py" "$here/gen.py" "$repo/assets" "$@"
