#!/usr/bin/env python3
"""Authors the arenas' dressing once: the arenas under "Fight/Arenas" of MMA_GameScene are near
copies of two forms (the standard arena with four crowd fans, the big one with six and spot lights).
Each form is written as a template (assets/Arenas/Standard.json, assets/Arenas/Big.json, references
relative to the arena's root) and each arena becomes a template node with its name, its "active"
and "patches" for what differs (the walls' materials):

    {"name": "MediumArena", "template": "Arenas/Standard", "active": false,
     "patches": [{"path": "Walls", "fields": {"MeshRenderer": {"materials": ["Arena/MediumWalls"]}}}, ...]}

An arena already in that form is expanded first, so a change made to a template, or to an arena's
patches, comes out the same when run again. It refuses an arena that differs from its form in
anything but component fields, so nothing an arena had is lost."""
import copy
import json
import os
import sys

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SCENE = os.path.join(ASSETS, "Scenes", "MMA_GameScene.json")
FORMS = {  # template -> its arenas, the first one giving the template's own values
    "Arenas/Standard": ["SmallArena", "MediumArena", "MidArena", "ViperArena", "ToroArena", "RipperArena",
                        "XmassArena"],
    "Arenas/Big": ["BigArena", "BigArenaHOF"],
}
ROOT_KEYS = ("name", "template", "tag", "active", "position", "rotation", "scale")


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def dump(path, obj):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(obj, indent=1) + "\n")


def child(node, name):
    for n in node.get("children", []):
        if n.get("name") == name:
            return n
    raise SystemExit("no object %r under %r" % (name, node.get("name")))


def node_at(root, path):
    node = root
    for part in path.split("/") if path else []:
        node = child(node, part)
    return node


def component(node, type_name):
    found = [c for c in node.get("components", []) if c.get("type") == type_name]
    if len(found) != 1:
        raise SystemExit("%r has %d components %s: a patch can't name one" % (node.get("name"), len(found), type_name))
    return found[0]


def rebase(value, old, new):
    """Reference paths under `old` ("Arenas/SmallArena/") made relative to `new`."""
    if isinstance(value, str):
        if value == old.rstrip("/"):
            raise SystemExit("a reference names the arena's own root (%r): a template can't say it" % value)
        return new + value[len(old):] if value.startswith(old) else value
    if isinstance(value, list):
        return [rebase(v, old, new) for v in value]
    if isinstance(value, dict):
        return {k: rebase(v, old, new) for k, v in value.items()}
    return value


def expand(node, templates):
    """An arena in template form as the full node it builds (references relative to its root)."""
    body = {k: v for k, v in copy.deepcopy(templates[node["template"]]).items() if k != "name"}
    for patch in node.get("patches", []):
        target = node_at(body, patch.get("path", ""))
        for type_name, fields in patch.get("fields", {}).items():
            component(target, type_name).setdefault("fields", {}).update(fields)
        if set(patch) - {"path", "fields"}:
            raise SystemExit("%s: patches other than fields are not kept by this tool" % node["name"])
    return body


def patches(body, template, path, out):
    """Patches that make `template` into `body`; refuses any difference but component fields."""
    if set(body) - {"components"} - {"children"} != set(template) - {"components"} - {"children"} or \
            any(body[k] != template[k] for k in body if k not in ("components", "children")):
        raise SystemExit("%r differs from its form outside its components" % (path or "the root"))
    comps, tcomps = body.get("components", []), template.get("components", [])
    if [c.get("type") for c in comps] != [c.get("type") for c in tcomps]:
        raise SystemExit("%r has other components than its form" % (path or "the root"))
    fields = {}
    for c, t in zip(comps, tcomps):
        if set(c) - {"fields"} != set(t) - {"fields"} or any(c[k] != t[k] for k in c if k != "fields"):
            raise SystemExit("%r: component %s differs outside its fields" % (path, c.get("type")))
        cf, tf = c.get("fields", {}), t.get("fields", {})
        if set(tf) - set(cf):
            raise SystemExit("%r: component %s lacks fields of its form" % (path, c.get("type")))
        changed = {k: v for k, v in cf.items() if k not in tf or tf[k] != v}
        if changed:
            if [x.get("type") for x in comps].count(c.get("type")) != 1:
                raise SystemExit("%r has two components %s" % (path, c.get("type")))
            fields[c["type"]] = changed
    if fields:
        out.append({"path": path, "fields": fields})
    kids, tkids = body.get("children", []), template.get("children", [])
    if [k.get("name") for k in kids] != [k.get("name") for k in tkids]:
        raise SystemExit("%r has other children than its form" % (path or "the root"))
    for k, t in zip(kids, tkids):
        patches(k, t, (path + "/" if path else "") + k["name"], out)


def main():
    scene = load(SCENE)
    arenas = child(child({"children": scene["objects"]}, "Fight"), "Arenas")
    templates = {}
    for tpl in FORMS:
        file = os.path.join(ASSETS, tpl + ".json")
        if os.path.exists(file):
            templates[tpl] = load(file)
    # Every arena as the full node it builds, references relative to its root.
    bodies = {}
    for tpl, names in FORMS.items():
        for name in names:
            node = child(arenas, name)
            if "template" in node:
                bodies[name] = expand(node, templates)
            else:
                bodies[name] = rebase({k: v for k, v in node.items() if k not in ROOT_KEYS},
                                      "Arenas/%s/" % name, "")
    for tpl, names in FORMS.items():
        form = {"name": tpl.split("/")[-1]}
        form.update(copy.deepcopy(bodies[names[0]]))
        templates[tpl] = form
        for name in names:
            old = child(arenas, name)
            found = []
            patches(bodies[name], {k: v for k, v in form.items() if k != "name"}, "", found)
            new = {"name": name, "template": tpl}
            new.update({k: old[k] for k in ROOT_KEYS if k in old and k not in ("name", "template")})
            if found:
                new["patches"] = found
            if expand(new, templates) != bodies[name]:
                raise SystemExit("%s does not build back to the arena it replaces" % name)
            arenas["children"][arenas["children"].index(old)] = new
        os.makedirs(os.path.dirname(os.path.join(ASSETS, tpl)), exist_ok=True)
        dump(os.path.join(ASSETS, tpl + ".json"), form)
    dump(SCENE, scene)
    print("%s: %d bytes" % (os.path.relpath(SCENE, ASSETS), os.path.getsize(SCENE)))


if __name__ == "__main__":
    sys.exit(main())
