#pragma once

// The products that a new element's record names before the user chooses one.

class KyDbDatabase;
struct KyItemDataList;

namespace ductnet {

/// A record of a terminal diffuser or of an on-duct diffuser takes the first diffuser product of the project wherever
/// it names none. Any other record, and a project without diffuser products, are left as they are.
void chooseMissingDiffuserComponents(KyItemDataList* record, const KyDbDatabase* database);

}  // namespace ductnet
