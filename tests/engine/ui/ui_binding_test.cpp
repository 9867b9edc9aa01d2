/*
 * Builds button listeners as data values, reads them into a Button through its reflected type, and
 * lets a small load context turn target paths into objects and collect errors. The loaded button
 * then becomes a scene template, whose copy is invoked to see which popup its listener switches
 * off. Malformed listeners are finally read into new buttons and must be refused with an error.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

using namespace hb;

namespace {

struct TreeContext : LoadContext {
  Object* root;
  std::vector<std::string> errors;
  explicit TreeContext(Object* r) : root(r) {}
  Object* resolveObject(std::string_view path) override {
    // An empty path or "." means the root itself; "Popup" is looked up from the root.
    return path.empty() || path == "." ? root : root->find(path);
  }
  Asset* resolveAsset(std::string_view, std::string_view) override { return nullptr; }
  void fail(std::string m) override { errors.push_back(std::move(m)); }
};

Value binding(const char* target, const char* method, Value arg = Value()) {
  Value v = Value::object();
  v.set("target", target);
  v.set("method", method);
  // A null arg leaves the key out, so binding("Popup", "Ping") holds just target and method.
  if (!arg.isNull()) v.set("arg", arg);
  return v;
}

}  // namespace

TEST(UiBinding, ButtonListenersLoadFromDataAndFollowCopies) {
  Scene s;
  auto tpl = std::make_unique<Object>("Menu");
  Object* popup = tpl->addChild(std::make_unique<Object>("Popup"));
  auto* b = tpl->addComponent<Button>();
  TreeContext ctx(tpl.get());
  Value list = Value::array();
  list.push(binding("Popup", "SetActive", Value(false)));
  Value fields = Value::object();
  fields.set("onClick", list);
  // The message is evaluated only on failure, so front() is not called on an empty list after a
  // successful read.
  ASSERT_TRUE(Button::staticType().readFields(b, fields, ctx)) << ctx.errors.front();
  ASSERT_EQ(b->onClick.size(), 1u);
  EXPECT_EQ(b->onClick[0].target.get(), popup);

  // Each copy's listener points at the copy's own popup.
  Object* t = s.addTemplate("Menu", std::move(tpl));
  Object* copy = s.instantiate(*t);
  Object* copyPopup = copy->find("Popup");
  copy->getComponent<Button>()->invoke();
  EXPECT_FALSE(copyPopup->activeSelf());
  // Had the copy kept the template's target, this popup would be the inactive one.
  EXPECT_TRUE(popup->activeSelf());

  // Bad listeners are load errors that say what is wrong.
  for (Value bad : {binding("Nowhere", "Ping"), Value("Ping"), [] {
                      Value v = binding("Popup", "Ping");
                      v.set("extra", 1);
                      return v;
                    }()}) {
    // A new context per case keeps one case's errors from satisfying the check of the next.
    TreeContext c2(t);
    Value l = Value::array();
    l.push(bad);
    Value f = Value::object();
    f.set("onClick", l);
    Button fresh;
    EXPECT_FALSE(Button::staticType().readFields(&fresh, f, c2));
    EXPECT_FALSE(c2.errors.empty());
  }
}
