# What every model script here builds with: materials, meshes from bmesh, joins, the unit box the
# game sizes models by, and the export. A model script imports it, and its output records this
# file's SHA-256 beside its own (the scene's kit_sha256), so the art check knows a change here
# means making every model again. Not a model script itself: content/art/make.sh leaves it out.
import bpy, hashlib, os
from mathutils import Vector, Matrix


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def material(name, rgb):
    m = bpy.data.materials.get(name) or bpy.data.materials.new(name)
    m.use_nodes = True
    m.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (*rgb, 1)
    return m


def new_object(name, bm):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    obj = bpy.data.objects.new(name, me)
    bpy.context.collection.objects.link(obj)
    return obj


def join(name, parts):
    """Joins parts (objects) into one object named `name`, modifiers applied."""
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    for p in parts:
        bpy.context.view_layer.objects.active = p
        for mod in list(p.modifiers):
            bpy.ops.object.modifier_apply(modifier=mod.name)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.join()
    obj = bpy.context.view_layer.objects.active
    obj.name = name
    obj.data.name = name
    return obj


def paint(obj, rgb, name):
    obj.data.materials.clear()
    obj.data.materials.append(material(name, rgb))
    return obj


def transformed(obj, matrix):
    obj.data.transform(matrix)
    return obj


def fill_unit_box(obj):
    """Centres the mesh and scales each axis to fill [-0.5, 0.5]; returns its natural size."""
    vs = [v.co for v in obj.data.vertices]
    lo = Vector((min(v.x for v in vs), min(v.y for v in vs), min(v.z for v in vs)))
    hi = Vector((max(v.x for v in vs), max(v.y for v in vs), max(v.z for v in vs)))
    size = hi - lo
    centre = (hi + lo) / 2
    obj.data.transform(Matrix.Translation(-centre))
    obj.data.transform(Matrix.Diagonal((1 / size.x, 1 / size.y, 1 / size.z, 1)))
    return size


def export_glb(script, out):
    """Writes the scene as `out`, recording the SHA-256 of `script` and of this kit."""
    bpy.context.scene["source_sha256"] = sha256(script)
    bpy.context.scene["kit_sha256"] = sha256(os.path.abspath(__file__))
    bpy.ops.export_scene.gltf(filepath=out, export_format="GLB", export_apply=True,
                              export_extras=True, export_texcoords=False,
                              export_animations=False, export_yup=True)
