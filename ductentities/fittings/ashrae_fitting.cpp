/*
 * Moves a fitting's values between the object and the plain fields of a record, and lets a
 * selection take over a computed fitting unless the user has overridden it by hand.
 */
#include <base/text.h>
#include <ductentities/fittings/ashrae_fitting.h>

void KyAshraeFitting::fill(KyFlag& userArchive, KyAshraeFittingFields& fields) const {
  userArchive = isUserArchive;
  fields.familyID = familyID;
  fields.fittingID = fittingID;
  fields.fittingType = fittingType;
  base::copyText(fields.code, code);
  base::copyText(fields.description, description);
  fields.value = value;
}

void KyAshraeFitting::apply(KyFlag userArchive, const KyAshraeFittingFields& fields) {
  isUserArchive = userArchive;
  familyID = fields.familyID;
  fittingID = fields.fittingID;
  fittingType = fields.fittingType;
  code = base::textOf(fields.code);
  description = base::textOf(fields.description);
  value = fields.value;
}

// Returns false and changes nothing under a manual override; true means the computed values were
// taken over, even if they equal the old ones.
bool KyAshraeFittingSelection::update(const KyAshraeFitting& computed) {
  if (isManualOverride) return false;
  // The assignment below overwrites the archive flag too, so the selection's own is kept here and
  // put back.
  const bool fromUserArchive = isUserArchive;
  KyAshraeFitting::operator=(computed);
  isUserArchive = fromUserArchive;
  return true;
}

void KyAshraeFittingSelection::fill(KyAshraeFittingFlags& flags, KyAshraeFittingFields& fields) const {
  flags.isEnabled = isEnabled;
  flags.isManualOverride = isManualOverride;
  KyAshraeFitting::fill(flags.isUserArchive, fields);
}

void KyAshraeFittingSelection::apply(const KyAshraeFittingFlags& flags, const KyAshraeFittingFields& fields) {
  isEnabled = flags.isEnabled;
  isManualOverride = flags.isManualOverride;
  KyAshraeFitting::apply(flags.isUserArchive, fields);
}
