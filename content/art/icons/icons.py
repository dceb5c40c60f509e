# The pictures the UI shows of the pieces (the shop's entries, the preview doll, the win
# screen's new look): every mesh of every model script in content/art/models, rendered alone in
# a three-quarter view onto a transparent cell of one atlas.
#   blender -b --factory-startup -P content/art/icons/icons.py
# writes icons.png (the atlas) and icons.txt (each mesh's cell) beside this script. The models
# are built by their own scripts' build(), not read back from their .glb, so a new model script
# is picked up by itself. icons.txt carries the SHA-256 of this script and of every model script
# it rendered; the art check fails when any of them changed and the atlas was not made again.
# White parts stay white, as in the models: the game tints them (a pick-up on the runway in its
# pink, a garment in its piece's colour), and the UI tints the pictures the same way.
import bpy, hashlib, math, os, runpy, sys
from mathutils import Vector

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
MODELS = os.path.join(ROOT, "content", "art", "models")
KIT = "artkit.py"
CELL = 192
COLUMNS = 8
SCRATCH = os.path.join(bpy.app.tempdir or "/tmp", "strut-icon.png")


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def stage(scene):
    """Camera, lights and film for one model script's fresh scene."""
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 24
    scene.cycles.use_denoising = False
    scene.render.film_transparent = True
    scene.render.resolution_x = CELL
    scene.render.resolution_y = CELL
    scene.render.resolution_percentage = 100
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_mode = "RGBA"
    scene.view_settings.view_transform = "Standard"
    world = bpy.data.worlds.new("iconWorld")
    scene.world = world
    world.use_nodes = True
    background = world.node_tree.nodes["Background"]
    background.inputs[0].default_value = (1, 0.95, 1, 1)
    background.inputs[1].default_value = 0.45
    cam = bpy.data.objects.new("iconCamera", bpy.data.cameras.new("iconCamera"))
    cam.data.type = "ORTHO"
    scene.collection.objects.link(cam)
    scene.camera = cam
    # A soft key from the upper left front, a weaker fill from the right.
    for name, energy, angle, rot in (("key", 2.2, 25, (50, 0, -40)), ("fill", 0.7, 60, (70, 0, 60))):
        light = bpy.data.objects.new(name, bpy.data.lights.new(name, "SUN"))
        light.data.energy = energy
        light.data.angle = math.radians(angle)
        light.rotation_euler = tuple(math.radians(a) for a in rot)
        scene.collection.objects.link(light)
    return cam


def frame(cam, obj):
    """Points the camera at obj from the front, a little above and to its right, filling the
    cell with a small margin."""
    direction = Vector((math.sin(math.radians(30)) * math.cos(math.radians(22)),
                        -math.cos(math.radians(30)) * math.cos(math.radians(22)),
                        math.sin(math.radians(22))))
    centre = obj.matrix_world @ (sum((Vector(c) for c in obj.bound_box), Vector()) / 8)
    cam.location = centre + direction * 10
    cam.rotation_euler = (-direction).to_track_quat("-Z", "Y").to_euler()
    bpy.context.view_layer.update()
    inverse = cam.matrix_world.inverted() @ obj.matrix_world
    # The mesh's own points, not its box: a round piece fills the cell as a square one does.
    points = [inverse @ v.co for v in obj.data.vertices] or [Vector()]
    xs, ys = [p.x for p in points], [p.y for p in points]
    # Centre the picture on the mesh's outline as the camera sees it.
    shift = Vector(((max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2, 0))
    cam.location = cam.matrix_world @ shift
    extent = max(max(xs) - min(xs), max(ys) - min(ys))
    cam.data.ortho_scale = max(extent * 1.1, 0.01)


def render_script(path, atlas, cells):
    runpy.run_path(path, run_name="art")["build"]()  # starts from empty factory settings
    scene = bpy.context.scene
    cam = stage(scene)
    # A lighter copy made for the game to draw far away, or a garment's skinned copy, looks the
    # same as its mesh: no cell, and out of the other cells' pictures.
    def copy(o):
        return "far_of" in o or "skin_of" in o

    for o in scene.objects:
        if copy(o):
            o.hide_render = True
    meshes = sorted((o for o in scene.objects if o.type == "MESH" and not copy(o)),
                    key=lambda o: o.name)
    for obj in meshes:
        if "natural" in obj:
            obj.scale = tuple(obj["natural"])
    for obj in meshes:
        if obj.data.name in cells:
            raise RuntimeError("mesh %s is made by two model scripts" % obj.data.name)
        for other in meshes:
            other.hide_render = other is not obj
        frame(cam, obj)
        scene.render.filepath = SCRATCH
        bpy.ops.render.render(write_still=True)
        picture = bpy.data.images.load(SCRATCH)
        index = len(cells)
        col, row = index % COLUMNS, index // COLUMNS
        cells[obj.data.name] = (col, row)
        atlas.append((col, row, list(picture.pixels)))
        bpy.data.images.remove(picture)


def main():
    scripts = sorted(f for f in os.listdir(MODELS) if f.endswith(".py"))
    atlas, cells = [], {}
    for name in scripts:
        if name != KIT:  # the scripts' shared kit, recorded below but no model of its own
            render_script(os.path.join(MODELS, name), atlas, cells)
    rows = max(1, (len(cells) + COLUMNS - 1) // COLUMNS)
    width, height = COLUMNS * CELL, rows * CELL
    pixels = [0.0] * (width * height * 4)
    for col, row, cell in atlas:
        # Blender's pixels run bottom-up; the atlas' rows are counted from its top.
        top = height - (row + 1) * CELL
        for y in range(CELL):
            start = ((top + y) * width + col * CELL) * 4
            pixels[start:start + CELL * 4] = cell[y * CELL * 4:(y + 1) * CELL * 4]
    image = bpy.data.images.new("icons", width, height, alpha=True)
    image.pixels = pixels
    image.filepath_raw = os.path.join(HERE, "icons.png")
    image.file_format = "PNG"
    image.save()
    lines = ["# mesh  x y width height: its cell in icons.png, in pixels from the top-left",
             "source_sha256 %s" % sha256(os.path.abspath(__file__))]
    for name in scripts:
        lines.append("model content/art/models/%s %s" % (name, sha256(os.path.join(MODELS, name))))
    lines.append("atlas %d %d" % (width, height))
    for mesh, (col, row) in cells.items():
        lines.append("%s %d %d %d %d" % (mesh, col * CELL, row * CELL, CELL, CELL))
    with open(os.path.join(HERE, "icons.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
