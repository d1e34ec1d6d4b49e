#pragma once

// Libraries are built with hidden visibility: only what carries this mark can be reached from outside.
#define DUCT_API __attribute__((visibility("default")))
