// Starts the installed core, makes and drops a document, and opens a calculation store in the folder it is given.

#include <cadhost/api/documents.h>
#include <calcstore/api.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: consumer FOLDER\n");
    return 2;
  }
  char16_t error[1024] = {};
  if (!KyInitializeCAD(nullptr, nullptr, error)) {
    std::fprintf(stderr, "the core did not start\n");
    return 1;
  }
  KyDocument* document = KyCreateDocument(error);
  const std::string folder = argv[1];
  const std::u16string directory(folder.begin(), folder.end());
  const bool stored = KyCheckSQLiteDB(directory.c_str(), error);
  if (document) KyDestroyDocument(document);
  KyTerminateCAD();
  if (!document || !stored) {
    std::fprintf(stderr, "%s\n", document ? "the store did not open" : "no document");
    return 1;
  }
  std::puts("ok");
  return 0;
}
