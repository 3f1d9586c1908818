#include "framework/C_Permissoes.h"

#include "platform/db/dataset/Query.h"

TPermissoes LePermissoes() {
    velta::db::Query query("Q_Permissoes");
    query.SQL().Add(
        "SELECT NVL(velta.pkg_velta.get_NO_INSERT,0) NO_INSERT, "
        "NVL(velta.pkg_velta.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(velta.pkg_velta.get_NO_DELETE,0) NO_DELETE from DUAL");
    query.Open();
    TPermissoes permissoes;
    permissoes.NO_Insert = query.FieldByName("NO_INSERT").AsFloat() == 1;
    permissoes.NO_Update = query.FieldByName("NO_UPDATE").AsFloat() == 1;
    permissoes.NO_Delete = query.FieldByName("NO_DELETE").AsFloat() == 1;
    return permissoes;
}
