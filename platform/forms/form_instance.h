#pragma once
// One global instance per window: created on first use, destroyed when it unloads. Callers hold
// it through this accessor, never through a pointer that could outlive the window.

#include <QPointer>
#include <QWidget>
#include <utility>

namespace forms {

template <typename Form>
class FormInstance {
 public:
  // The window, created (and initialised by its constructor, with these arguments) on first use.
  template <typename... Args>
  Form& get(Args&&... args) {
    if (form_.isNull()) form_ = new Form(std::forward<Args>(args)...);
    return *form_;
  }

  bool exists() const { return !form_.isNull(); }

  // The window while it is loaded, else null.
  Form* loaded() const { return form_.data(); }

  // Destroys the window; the next get() creates a fresh one.
  void unload() { delete form_.data(); }

  // For a window that unloads itself from one of its own handlers: forgotten at once (the next
  // get() creates a fresh one), destroyed once the handler has returned.
  void unloadLater() {
    if (!form_.isNull()) form_->deleteLater();
    form_ = nullptr;
  }

 private:
  QPointer<Form> form_;
};

}  // namespace forms
