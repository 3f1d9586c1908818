// Schema validation in a long-running program (the document server): many
// refused documents leave memory where it was.

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "platform/fiscalkit/SchemaValidator.h"
#include "support/fiscal/TestPki.h"

using velta::fiscalkit::SchemaValidator;

namespace {

std::size_t InUse() {
    return mallinfo2().uordblks;
}

}  // namespace

TEST(SchemaValidator, TenThousandRefusedDocumentsLeaveMemoryFlat) {
    const SchemaValidator validator(std::string(VELTA_SHARED_DIR) +
                                    "/fiscal/schemas/nfe_v4_0/procNFe_v4.00.xsd");
    std::string nfe = velta::testing::ReadFileText(
        std::string(VELTA_SHARED_DIR) +
        "/fiscal/samples/35180834128745000152550010000474281920007498-nfe.xml");
    ASSERT_EQ(validator.Validate(std::string_view(nfe)).size(), 0u);
    // Refused: a state code that is no code, a missing element, text that
    // is no XML, and a document type declaration.
    std::string codigo = nfe;
    codigo.replace(codigo.find("<cUF>35</cUF>"), 13, "<cUF>XX</cUF>");
    std::string semEmit = nfe;
    semEmit.erase(semEmit.find("<emit>"), semEmit.find("</emit>") + 7 - semEmit.find("<emit>"));
    const std::string refused[] = {codigo, semEmit, nfe.substr(0, nfe.size() / 2),
                                   "<!DOCTYPE nfeProc [<!ENTITY a \"x\">]><nfeProc>&a;</nfeProc>"};
    for (const std::string& r : refused)
        ASSERT_FALSE(validator.Validate(std::string_view(r)).empty());
    auto lote = [&](int n) {
        for (int i = 0; i < n; ++i)
            (void)validator.Validate(std::string_view(refused[i % 4]));
    };
    lote(200);
    malloc_trim(0);
    const std::size_t antes = InUse();
    lote(10000);
    malloc_trim(0);
    const std::size_t depois = InUse();
    // The allocator keeps some freed memory counted as in use; a leak of
    // 100 bytes per document would pass 1 MB (a parser's dictionary lost
    // per document is 14 MB).
    EXPECT_LT(depois, antes + 1024 * 1024) << antes << " -> " << depois;
}
