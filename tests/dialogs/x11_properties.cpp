#include "tests/dialogs/x11_properties.h"

#include "platform/forms/x11_window.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace dialog_testing {

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QByteArray windowProperty(const QWidget& window, const char* name) {
  xcb_connection_t* connection = forms::x11ConnectionOf(window);
  if (connection == nullptr) return {};
  const xcb_atom_t atom = forms::internAtom(connection, name);
  if (atom == XCB_ATOM_NONE) return {};
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), atom,
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                             nullptr),
      &std::free);
  if (!property || property->type == XCB_ATOM_NONE) return {};
  return QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                    xcb_get_property_value_length(property.get()));
}

}  // namespace dialog_testing
