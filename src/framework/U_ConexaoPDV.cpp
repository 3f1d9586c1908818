#include "framework/U_ConexaoPDV.h"

#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"

velta::db::Database* FDConnectionPDV = nullptr;

velta::db::Database& ConexaoPDV() {
    if (FDConnectionPDV == nullptr)
        throw velta::rtl::Exception(
            "A conexão do ponto de venda não foi informada pelo programa que o opera.");
    return *FDConnectionPDV;
}
