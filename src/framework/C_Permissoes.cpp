#include "framework/C_Permissoes.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/Variant.h"

TPermissoes LePermissoes() {
    const auto linha = velta::framework::FirstRow(
        "SELECT NVL(velta.pkg_velta.get_NO_INSERT,0) NO_INSERT, "
        "NVL(velta.pkg_velta.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(velta.pkg_velta.get_NO_DELETE,0) NO_DELETE from DUAL");
    const auto proibido = [&](const char* coluna) {
        if (!linha)
            return false;
        const velta::rtl::Variant& v = linha->Field(coluna);
        return !v.IsNullOrEmpty() && v.AsFloat() == 1;
    };
    TPermissoes permissoes;
    permissoes.NO_Insert = proibido("NO_INSERT");
    permissoes.NO_Update = proibido("NO_UPDATE");
    permissoes.NO_Delete = proibido("NO_DELETE");
    return permissoes;
}
