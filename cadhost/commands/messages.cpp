/*
 * Looks up texts in the module's string table and shows command errors in a modal box whose
 * caption comes from that table.
 */
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/commands/messages.h>
#include <cadhost/service/service.h>

OdString cadhost::localized(const OdString& key) { return cadhostModule::Instance()->kyGetLocalizedString(key); }

void cadhost::showCommandError(const OdString& text) {
  g_KyZAMBaseService.kyShowMessageBox(text, localized(u"strCommandExecute_Caption"), MessageBoxButtons::Ok,
                                      MessageBoxIcon::Error);
}
