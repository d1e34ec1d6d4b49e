/*
 * Supplies the built-in class definitions of a table and its records.
 */
#include <drawkit/database/reg_app_table.h>

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbRegAppTableRecord);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbRegAppTable);
