#pragma once

#include <string>
#include <string_view>

class OdDbDatabase;

/// Text DXF. docs/dxf.md says what is carried over in each direction.
namespace drawkit::dxf {

/// True when the bytes start like a DXF file, a binary one included.
bool isDxf(std::string_view bytes);

/// Fills a new drawing. Throws OdError for a binary, broken or truncated file. Entities that the kit does not have, or
/// whose values are unusable, are left out and named in a warning.
void read(std::string_view bytes, OdDbDatabase& database);

/// The drawing as an AC1024 file, with `precision` significant digits; from 16 on, numbers are exact. Entities of an
/// application's own classes are left out and named in a warning. Throws OdError for a number that is not finite.
std::string write(OdDbDatabase& database, int precision);

}  // namespace drawkit::dxf
