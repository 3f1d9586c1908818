/*
 * Checks the defaults of a fresh result record, that copying a record copies the address of its
 * XML list and leaves the list itself shared, and that a receipt returns its records in the order
 * they were added.
 */
#include <gtest/gtest.h>

#include "framework/global/RetornoSefaz.h"
#include "platform/rtl/StringList.h"

namespace {

TEST(RetornoSefaz, ARecordStartsEmptyAndSharesItsXmlList) {
    const TRetornoManager empty;
    EXPECT_EQ(empty.id_documento, 0);
    EXPECT_TRUE(empty.protocolo.empty());
    EXPECT_TRUE(empty.retorno_completo.empty());
    EXPECT_FALSE(empty.EPEC);
    EXPECT_EQ(empty.XML, nullptr);

    velta::rtl::TStringList xml;
    xml.Add("<NFe/>");
    TRetornoManager rejected;
    rejected.codigoRetorno = "539";
    rejected.descricaoRetorno = "Rejeição: Duplicidade de NF-e";
    // The record holds the plain address of a local list, so the list has to outlive the record
    // and its copy.
    rejected.XML = &xml;
    const TRetornoManager copy = rejected;
    EXPECT_EQ(copy.XML, &xml);  // the reference, not a new list
    EXPECT_TRUE(copy.protocolo.empty());
    EXPECT_EQ(copy.codigoRetorno, "539");

    TRetornoRecibo recibo;
    for (const char* key : {"1", "2", "3"}) {
        TRetornoManager one;
        one.chaveAcesso = key;
        recibo.protNFe.push_back(one);
    }
    ASSERT_EQ(recibo.protNFe.size(), 3u);
    EXPECT_EQ(recibo.protNFe.front().chaveAcesso, "1");
    EXPECT_EQ(recibo.protNFe.back().chaveAcesso, "3");
}

}  // namespace
