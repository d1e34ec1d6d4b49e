/*
 * Narrows the general command context to one that works on a drawing, with the host services
 * reached through the same checked cast. Asking for a file path falls back to an ordinary string
 * request.
 */
#include <drawkit/editor/command_context.h>

#include <drawkit/database/database.h>
#include <drawkit/editor/user_io.h>

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdEdFunctionIO);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdEdCommandContext);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbCommandContext);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdEdUserIO);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbUserIO);

OdDbDatabase* OdDbCommandContext::database() {
  auto* drawing = dynamic_cast<OdDbDatabase*>(baseDatabase());
  // A null base database fails the cast as well, so callers get a drawing or an exception, never
  // null.
  if (!drawing) throw OdError(OdResult::kWrongDatabase);
  return drawing;
}

OdDbHostAppServices* OdDbCommandContext::appServices() { return database()->appServices(); }

OdDbUserIO* OdDbCommandContext::dbUserIO() { return OdSmartPtr<OdDbUserIO>(userIO()); }

OdString OdEdUserIO::getFilePath(const OdString& prompt, OdEd::Options options, const OdString&, const OdString&,
                                 const OdString& fileName, const OdString&, const OdString& keywords,
                                 OdEdStringTracker* tracker) {
  return getString(prompt, options, fileName, keywords, tracker);
}
