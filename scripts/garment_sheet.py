# The contact sheet of the worn garments (docs/garments.png): every piece of
# content/art/models/garments.py in a row per slot, at its natural size, each in the colour
# the apparel catalogue gives it, rendered with Cycles.
#   blender -b --factory-startup -P scripts/garment_sheet.py -- OUT.png
import bpy, math, os, runpy, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
out = sys.argv[sys.argv.index("--") + 1] if "--" in sys.argv else os.path.join(ROOT, "docs",
                                                                              "garments.png")
runpy.run_path(os.path.join(ROOT, "content", "art", "models", "garments.py"), run_name="art")["build"]()

# The catalogue's six pieces a slot, in its order and colours (content/runway/ApparelCatalogue.cpp).
ROWS = [
    [("WigBob", (0.98, 0.85, 0.4)), ("WigWaves", (0.12, 0.1, 0.14)),
     ("WigBeehive", (1, 0.45, 0.75)), ("WigPageboy", (0.55, 0.3, 0.9)),
     ("WigCurls", (0.9, 0.12, 0.18)), ("WigAfro", (0.75, 0.4, 0.18))],
    [("MakeUpRubyGlam", (0.85, 0.05, 0.25)), ("MakeUpTealSmoke", (0.1, 0.7, 0.7)),
     ("MakeUpGoldGlitter", (1, 0.8, 0.2)), ("MakeUpVioletWing", (0.6, 0.2, 0.85)),
     ("MakeUpCoralBlush", (1, 0.5, 0.4)), ("MakeUpMidnightCat", (0.15, 0.15, 0.45))],
    [("TopCorset", (0.98, 0.4, 0.7)), ("TopTube", (1, 0.78, 0.25)),
     ("TopSequin", (0.2, 0.4, 0.95)), ("TopPeplum", (0.55, 0.9, 0.3)),
     ("TopBustier", (0.85, 0.6, 0.3)), ("TopPuff", (0.96, 0.94, 0.98))],
    [("SkirtPleated", (1, 0.35, 0.55)), ("SkirtPencil", (0.1, 0.1, 0.12)),
     ("SkirtMini", (0.78, 0.8, 0.86)), ("SkirtTutu", (0.8, 0.6, 1)),
     ("SkirtMermaid", (0.1, 0.6, 0.35)), ("SkirtBallgown", (0.8, 0.05, 0.1))],
    [("ShoePump", (0.85, 0.08, 0.15)), ("ShoePlatform", (1, 0.8, 0.25)),
     ("ShoeStiletto", (0.08, 0.08, 0.1)), ("ShoeBoot", (0.85, 0.3, 0.95)),
     ("ShoeMule", (0.96, 0.94, 0.9)), ("ShoeCrystal", (0.6, 0.9, 1))],
]
scene = bpy.context.scene
objs = {o.name: o for o in scene.objects if o.type == "MESH"}
shown = set()
for r, row in enumerate(ROWS):
    for c, (name, rgb) in enumerate(row):
        o = objs[name]
        shown.add(name)
        n = o["natural"]
        k = 0.9 / max(n)  # each piece fills its cell
        o.scale = (n[0] * k, n[1] * k, n[2] * k)
        o.location = (c * 1.25 - 3.125, 0, -r * 1.1 + 2.2)
        o.rotation_euler = (0, 0, math.radians(-25 if r != 4 else -60))
        mats = []
        for m in o.data.materials:  # the white parts take the piece's colour
            t = m.copy()
            bsdf = t.node_tree.nodes["Principled BSDF"]
            base = bsdf.inputs["Base Color"].default_value
            bsdf.inputs["Base Color"].default_value = (base[0] * rgb[0], base[1] * rgb[1],
                                                       base[2] * rgb[2], 1)
            mats.append(t)
        for i, t in enumerate(mats):
            o.data.materials[i] = t
for name, o in objs.items():
    if name not in shown:
        o.hide_render = True

cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
scene.collection.objects.link(cam)
cam.location = (0, -11, 0.3)
cam.rotation_euler = (math.radians(88), 0, 0)
cam.data.type = "ORTHO"
cam.data.ortho_scale = 8.2
scene.camera = cam
scene.render.engine = "CYCLES"
scene.cycles.device = "CPU"
scene.cycles.samples = 24
scene.cycles.use_denoising = False
w = bpy.data.worlds.new("w")
scene.world = w
w.use_nodes = True
w.node_tree.nodes["Background"].inputs[0].default_value = (0.95, 0.9, 0.96, 1)
w.node_tree.nodes["Background"].inputs[1].default_value = 0.7
sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", "SUN"))
sun.data.energy = 3.5
sun.rotation_euler = (math.radians(50), math.radians(10), math.radians(-30))
scene.collection.objects.link(sun)
scene.render.resolution_x = 1200
scene.render.resolution_y = 800
scene.view_settings.view_transform = "Standard"
scene.render.image_settings.color_mode = "RGB"
scene.render.image_settings.compression = 100
scene.render.filepath = out
bpy.ops.render.render(write_still=True)
