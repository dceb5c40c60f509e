# The page's app icon, at 192 and 512 pixels: the stiletto of the icon atlas, gold, on a pink disc over
# the night of the game's screens, with a gem at its heel. Run with python3 (PIL), not
# Blender: it paints from the atlas the icon script rendered, so it runs after that one.
#   python3 content/art/appicon/appicon.py
# Writes icon-192.png, icon-512.png and appicon.txt beside itself; appicon.txt names the SHA-256
# of this script and of the atlas it read, which the art check compares with both as they stand.
# Everything that matters sits inside the middle 80% of the square, so a launcher that cuts the
# icon to a circle (a "maskable" icon) keeps it whole.
import hashlib
import os

from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
ATLAS = os.path.join(HERE, "..", "icons", "icons.png")
ATLAS_TXT = os.path.join(HERE, "..", "icons", "icons.txt")

# content/Palette.h: kNight, kPlum, kPink, kHotPink, kGold, kGem, kCard.
NIGHT = (26, 5, 41)
PLUM = (51, 18, 69)
PINK = (255, 92, 158)
HOT_PINK = (235, 56, 133)
GOLD = (255, 204, 64)
GEM = (89, 230, 255)
CARD = (255, 247, 252)


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def cell(name):
    with open(ATLAS_TXT) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 5 and parts[0] == name:
                x, y, w, h = map(int, parts[1:])
                return Image.open(ATLAS).convert("RGBA").crop((x, y, x + w, y + h))
    raise SystemExit(f"appicon: no {name} in {ATLAS_TXT}")


def paint(size):
    # Drawn at four times the size and scaled down, for smooth edges.
    big = size * 4
    im = Image.new("RGBA", (big, big), NIGHT + (255,))
    draw = ImageDraw.Draw(im)
    # The night lightens towards the middle, as the stage's spotlight does.
    for i in range(64):
        t = i / 63
        r = int(big * (0.75 - 0.45 * t))
        c = tuple(int(NIGHT[k] + (PLUM[k] - NIGHT[k]) * t) for k in range(3))
        draw.ellipse((big / 2 - r, big / 2 - r, big / 2 + r, big / 2 + r), fill=c + (255,))
    # The disc, with a rim of card.
    r = big * 0.36
    draw.ellipse((big / 2 - r, big / 2 - r, big / 2 + r, big / 2 + r), fill=CARD + (255,))
    r -= big * 0.018
    draw.ellipse((big / 2 - r, big / 2 - r, big / 2 + r, big / 2 + r), fill=PINK + (255,))
    r -= big * 0.05
    draw.ellipse((big / 2 - r, big / 2 - r, big / 2 + r, big / 2 + r), fill=HOT_PINK + (255,))
    # The shoe, with a soft shadow under it.
    # The atlas's pictures are white, for the game to tint: this one is tinted gold.
    shoe = cell("ShoeStiletto").resize((int(big * 0.56), int(big * 0.56)), Image.LANCZOS)
    r_, g_, b_, a_ = shoe.split()
    tint = [(c.point(lambda v, k=k: int(v * GOLD[k] / 255))) for k, c in enumerate((r_, g_, b_))]
    shoe = Image.merge("RGBA", tint + [a_])
    at = (int(big * 0.22), int(big * 0.2))
    shadow = Image.new("RGBA", im.size, (0, 0, 0, 0))
    alpha = shoe.split()[3].point(lambda a: a * 0.45)
    shadow.paste(Image.new("RGBA", shoe.size, (255, 255, 255, 255)), (at[0], at[1] + big // 40), alpha)
    im = Image.alpha_composite(im, shadow.filter(ImageFilter.GaussianBlur(big / 80)))
    im.alpha_composite(shoe, at)
    # A gem to the lower right, inside the circle a launcher may cut.
    draw = ImageDraw.Draw(im)
    cx, cy, g = big * 0.66, big * 0.68, big * 0.075
    gem = [(cx, cy - g), (cx + g * 0.8, cy - g * 0.3), (cx, cy + g), (cx - g * 0.8, cy - g * 0.3)]
    draw.polygon(gem, fill=GEM + (255,), outline=CARD + (255,), width=max(2, big // 160))
    draw.line([(cx - g * 0.8, cy - g * 0.3), (cx + g * 0.8, cy - g * 0.3)], fill=CARD + (255,),
              width=max(2, big // 200))
    return im.resize((size, size), Image.LANCZOS).convert("RGB")


def main():
    for size in (192, 512):
        paint(size).save(os.path.join(HERE, f"icon-{size}.png"), optimize=True)
    with open(os.path.join(HERE, "appicon.txt"), "w") as f:
        f.write("# the page's app icon: icon-192.png and icon-512.png\n")
        f.write(f"source_sha256 {sha256(os.path.abspath(__file__))}\n")
        f.write(f"atlas content/art/icons/icons.png {sha256(ATLAS)}\n")


if __name__ == "__main__":
    main()
