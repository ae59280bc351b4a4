/*
 * Checks the scene in one pass by recursive descent: each method stands for one element and takes
 * its tags in order through expectOpen, leaf and expectClose, which call next to move pos forward.
 * They share the member `tag`, so attributes must be read before the next tag is taken. Where the
 * layout leaves a choice, peekOpen looks ahead without consuming. A failure records its reason and
 * returns false all the way up to checkSceneXml.
 */
#include "SceneXmlCheck.h"

#include <map>
#include <set>
#include <vector>

namespace vvplatform {

namespace {

// Deepest nesting of composites inside a layer.
const int MAX_COMPOSITE_DEPTH = 32;

// One tag of the scene XML, with the text before it.
struct Tag {
  // End means that the input ran out; `text` then holds what was left.
  enum Kind { Open, Close, End } kind = End;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes; // in their order
  std::string text; // the characters before the tag
};

// Reads the scene XML tag by tag and checks it against what Tulip writes.
class SceneReader {
public:
  explicit SceneReader(const std::string &xml) : xml(xml) {
  }

  bool run() {
    if (!expectOpen("scene", {}) || !sceneData() || !layers() || !expectClose("scene"))
      return false;
    // Another tag here, opening or closing, is refused like stray text. If next itself failed, its
    // more precise reason stays.
    if (!next(tag) || tag.kind != Tag::End || !blank(tag.text))
      return fail("text after the scene");
    if (!layerNames.count("Main"))
      return fail("no \"Main\" layer");
    return true;
  }

  std::string reason;

private:
  // Keeps the first reason, which comes from the innermost check, so callers can fail again on the
  // way out without hiding it. The result is false so that it can be returned directly.
  bool fail(const std::string &why) {
    if (reason.empty())
      reason = why;
    return false;
  }

  // Tulip writes spaces and line feeds between tags, and its reader skips
  // no other blank (a carriage return there loses a layer's children).
  static bool blank(const std::string &text) {
    return text.find_first_not_of(" \n") == std::string::npos;
  }
  static bool nameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }

  // The next tag and the text before it; false on anything but plain tags
  // and text.
  bool next(Tag &t) {
    t = Tag();
    size_t open = xml.find('<', pos);
    t.text = xml.substr(pos, open == std::string::npos ? std::string::npos : open - pos);
    if (t.text.find_first_of("&>") != std::string::npos)
      return fail("an entity or a stray '>' in the text");
    // pos stays at the end, so a further call gives End again.
    if (open == std::string::npos) {
      pos = xml.size();
      t.kind = Tag::End;
      return true;
    }
    size_t close = xml.find('>', open);
    if (close == std::string::npos)
      return fail("an unclosed tag");
    // The tag ends at the first '>', even one inside quotes: <GlLayer name="a>b"> is cut after the
    // a and refused as an unterminated attribute.
    std::string inside = xml.substr(open + 1, close - open - 1);
    pos = close + 1;
    if (inside.empty())
      return fail("an empty tag");
    size_t i = 0;
    if (inside[0] == '/') {
      t.kind = Tag::Close;
      i = 1;
    } else {
      t.kind = Tag::Open;
    }
    size_t start = i;
    while (i < inside.size() && nameChar(inside[i]))
      ++i;
    t.name = inside.substr(start, i - start);
    // Comments and processing instructions end here, as '!' and '?' are not name characters.
    if (t.name.empty())
      return fail("a tag without a name");
    if (t.kind == Tag::Close)
      return i == inside.size() ? true : fail("a closing tag with more than its name");
    // Attributes: blank, name, '=', a double-quoted value without '<', '&'
    // or quotes.
    while (i < inside.size()) {
      // Exactly one space comes before each attribute. The slash of <data/> fails here, while a
      // doubled or trailing space fails below as an attribute without a name.
      if (inside[i] != ' ')
        return fail("a malformed tag");
      ++i;
      start = i;
      while (i < inside.size() && nameChar(inside[i]))
        ++i;
      std::string name = inside.substr(start, i - start);
      // The length test comes before the two characters are read, so neither index can pass the
      // end.
      if (name.empty() || i + 1 >= inside.size() || inside[i] != '=' || inside[i + 1] != '"')
        return fail("a malformed attribute");
      i += 2;
      size_t end = inside.find('"', i);
      if (end == std::string::npos)
        return fail("an unterminated attribute");
      std::string value = inside.substr(i, end - i);
      if (value.find_first_of("<&") != std::string::npos)
        return fail("a malformed attribute value");
      t.attributes.emplace_back(name, value);
      i = end + 1;
    }
    return true;
  }

  bool expectOpen(const char *name, const std::vector<std::string> &attributes) {
    if (!next(tag))
      return false;
    if (tag.kind != Tag::Open || tag.name != name || !blank(tag.text))
      return fail(std::string("<") + name + "> was expected");
    // Whole lists are compared, so a missing, extra, repeated or reordered attribute is refused.
    std::vector<std::string> names;
    for (const auto &a : tag.attributes)
      names.push_back(a.first);
    if (names != attributes)
      return fail(std::string("unexpected attributes on <") + name + ">");
    return true;
  }
  bool expectClose(const char *name) {
    if (!next(tag))
      return false;
    if (tag.kind != Tag::Close || tag.name != name || !blank(tag.text))
      return fail(std::string("</") + name + "> was expected");
    return true;
  }
  // <name>value</name>, the value plain text.
  bool leaf(const char *name) {
    // The value is the text before the closing tag, so it is not held to blank() as in
    // expectClose. An empty value passes.
    if (!expectOpen(name, {}))
      return false;
    if (!next(tag))
      return false;
    if (tag.kind != Tag::Close || tag.name != name)
      return fail(std::string("<") + name + "> holds more than a value");
    return true;
  }
  bool leaves(const std::vector<const char *> &names) {
    for (const char *name : names)
      if (!leaf(name))
        return false;
    return true;
  }
  // The next tag without taking it: an opening tag's name, or empty.
  std::string peekOpen() {
    // Reads into a local Tag and puts pos and reason back, so a malformed tag leaves no trace
    // here; the expect call that follows meets it again and reports it.
    size_t saved = pos;
    Tag t;
    std::string saveReason = reason;
    bool ok = next(t);
    pos = saved;
    reason = saveReason;
    return ok && t.kind == Tag::Open ? t.name : std::string();
  }

  bool sceneData() {
    return expectOpen("data", {}) && leaves({"viewport", "background"}) && expectClose("data");
  }

  bool layers() {
    if (!expectOpen("children", {}))
      return false;
    // Any other tag ends the loop and is left for expectClose to refuse.
    while (peekOpen() == "GlLayer") {
      if (!expectOpen("GlLayer", {"name"}))
        return false;
      // attributes[0] exists because expectOpen has just matched the list {"name"}.
      if (!layerNames.insert(tag.attributes[0].second).second)
        return fail("two layers of one name");
      // The camera's own data element lies inside the layer's, hence the two closing "data" tags.
      if (!expectOpen("data", {}) || !expectOpen("camera", {}) || !expectOpen("data", {}) ||
          !leaves({"center", "eyes", "up", "zoomFactor", "sceneRadius", "d3", "sceneBoundingBox0",
                   "sceneBoundingBox1"}) ||
          !expectClose("data") || !expectClose("camera") || !leaf("visible") ||
          !expectClose("data"))
        return false;
      // A layer may have no entity, and has one at most, which must be a composite.
      if (peekOpen() == "GlEntity") {
        if (!entity(1, true))
          return false;
      }
      if (!expectClose("GlLayer"))
        return false;
    }
    return expectClose("children");
  }

  // <GlEntity [name="..."] type="...">, of the types Tulip makes back.
  bool entity(int depth, bool layerComposite) {
    // entity and children call each other, so this limit also bounds the recursion. The composite
    // of a layer has depth 1; an entity at depth 33 is refused.
    if (depth > MAX_COMPOSITE_DEPTH)
      return fail("composites nested too deep");
    if (!next(tag))
      return false;
    if (tag.kind != Tag::Open || tag.name != "GlEntity" || !blank(tag.text))
      return fail("<GlEntity> was expected");
    std::string type;
    // expectOpen accepts a single attribute list, whereas the name is optional here, so the tag is
    // taken and checked by hand.
    if (tag.attributes.size() == 1 && tag.attributes[0].first == "type")
      type = tag.attributes[0].second;
    else if (tag.attributes.size() == 2 && tag.attributes[0].first == "name" &&
             tag.attributes[1].first == "type")
      type = tag.attributes[1].second;
    else
      return fail("unexpected attributes on <GlEntity>");
    if (layerComposite && type != "GlComposite")
      return fail("a layer holds something else than a composite");
    if (type == "GlComposite") {
      // A composite comes in two forms: its children directly, or a data element with two values
      // and then the children.
      if (peekOpen() == "children") {
        if (!children(depth))
          return false;
      } else if (!expectOpen("data", {}) || !leaves({"visible", "stencil"}) || !children(depth) ||
                 !expectClose("data")) {
        return false;
      }
    } else if (type == "GlGraphComposite") {
      if (!expectOpen("data", {}) || !leaves({"visible", "stencil"}) || !expectClose("data"))
        return false;
    } else if (type == "Gl2DRect") {
      if (!expectOpen("data", {}) ||
          !leaves({"visible", "stencil", "top", "bottom", "left", "right", "inPercent",
                   "textureName", "xInv", "yInv"}) ||
          !expectClose("data"))
        return false;
    } else {
      return fail("an entity of type \"" + type + "\"");
    }
    return expectClose("GlEntity");
  }

  // May be empty. Unlike the entity directly in a layer, those in here can be of each type that
  // entity accepts.
  bool children(int depth) {
    if (!expectOpen("children", {}))
      return false;
    while (peekOpen() == "GlEntity")
      if (!entity(depth + 1, false))
        return false;
    return expectClose("children");
  }

  // Only a reference is kept, so the string must outlive the reader.
  const std::string &xml;
  size_t pos = 0;
  Tag tag;
  std::set<std::string> layerNames;
};

} // namespace

// `why` may be null and is written only on failure.
bool checkSceneXml(const std::string &xml, std::string *why) {
  SceneReader reader(xml);
  bool ok = reader.run();
  if (!ok && why)
    *why = reader.reason.empty() ? std::string("malformed scene") : reader.reason;
  return ok;
}

} // namespace vvplatform
