"""Packs frames into one sheet texture and writes the format-2 property list."""
from PIL import Image

PAD = 2  # transparent gap, so linear filtering never bleeds a neighbour in


def pack(frames, max_size=2048):
    """frames: {name: RGBA image}. Returns (sheet image, {name: (x, y, w, h)}).

    A shelf packer over frames sorted by height; tries widths from small to
    large and keeps the first that fits, so the sheet stays compact.
    """
    order = sorted(frames, key=lambda n: (-frames[n].height, -frames[n].width, n))
    for width in (512, 1024, 2048):
        rects, x, y, shelf = {}, PAD, PAD, 0
        ok = True
        for n in order:
            w, h = frames[n].size
            if w + 2 * PAD > width:
                ok = False
                break
            if x + w + PAD > width:
                x, y, shelf = PAD, y + shelf + PAD, 0
            rects[n] = (x, y, w, h)
            x += w + PAD
            shelf = max(shelf, h)
        height = y + shelf + PAD
        if not ok or height > max_size:
            continue
        if height <= width * 2 or width == 2048:
            # Round the height up to a multiple of 4 for tidy texture sizes.
            height = (height + 3) // 4 * 4
            img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
            for n, (fx, fy, w, h) in rects.items():
                img.paste(frames[n], (fx, fy))
            return img, rects
    raise SystemExit("frames do not fit a %dx%d sheet" % (max_size, max_size))


def plist_text(texture_name, size, rects):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for n in sorted(rects):
        x, y, w, h = rects[n]
        out += ['        <key>%s</key>' % n, '        <dict>',
                '            <key>frame</key>', '            <string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '            <key>offset</key>', '            <string>{0,0}</string>',
                '            <key>rotated</key>', '            <false/>',
                '            <key>sourceColorRect</key>', '            <string>{{0,0},{%d,%d}}</string>' % (w, h),
                '            <key>sourceSize</key>', '            <string>{%d,%d}</string>' % (w, h),
                '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>realTextureFileName</key>', '        <string>%s</string>' % texture_name,
            '        <key>size</key>', '        <string>{%d,%d}</string>' % size,
            '        <key>textureFileName</key>', '        <string>%s</string>' % texture_name,
            '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)
