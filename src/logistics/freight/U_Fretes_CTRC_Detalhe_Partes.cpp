// The freight-bill detail dialog's parties and transport: sender, recipient
// and consignee with their rural properties, the vehicle, its plate state
// and city, the carrier, the driver, the tax situation and the cities.

#include <optional>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

namespace {

std::string Texto(const rtl::Variant& v) {
    return rtl::VarToStr(v);
}

// The entity's name, address, city, state, CPF/CNPJ, registration and type.
std::optional<framework::Row> Entidade(const rtl::Variant& id) {
    if (id.IsNull() || Texto(id).empty())
        return std::nullopt;
    db::Params p;
    p.CreateParam("ID_ENTIDADE").SetValue(id);
    return FirstRow(SqlLines({"SELECT /*PRG# 5128*/ NOME, ENDERECO || ' ' || NUMERO ENDERECO,",
                              "       CIDADE, UF, CPF_CNPJ, RG_INSCRICAO, TIPO_ENTIDADE",
                              "  FROM VELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE"}),
                    p);
}

// The rural property as the bill prints it (the list's property query).
std::optional<framework::Row> Propriedade(const rtl::Variant& id) {
    if (F_Fretes_CTRC == nullptr || id.IsNull() || Texto(id).empty())
        return std::nullopt;
    db::Query& q = F_Fretes_CTRC->Q_PropriedadeRural;
    db::Params p;
    p.CreateParam("ID_PROPRIEDADE_RURAL").SetValue(id);
    return FirstRow(q.SQL().Text(), p);
}

}  // namespace

void TF_Fretes_CTRC_Detalhe::RemetenteExit() {
    const auto e = Entidade(Frete().FieldByName("ID_ENTIDADE_REMETENTE").Value());
    auto texto = [&](const char* coluna) { return e ? Texto(e->Field(coluna)) : std::string(); };
    lb_NomeRemetente.SetCaption(texto("NOME"));
    lb_EnderecoRemetente.SetCaption(texto("ENDERECO"));
    lb_CidadeRemetente.SetCaption(texto("CIDADE"));
    lb_UFRemetente.SetCaption(texto("UF"));
    lb_CnpjRemetente.SetCaption(texto("CPF_CNPJ"));
    lb_IERemetente.SetCaption(texto("RG_INSCRICAO"));
}

void TF_Fretes_CTRC_Detalhe::CopiaEndereco(const char* campoEntidade, const char* endereco,
                                           const char* cidade, const char* uf,
                                           std::initializer_list<DBEdit*> campos) {
    db::Dataset& f = Frete();
    const db::Field& campo = f.FieldByName(campoEntidade);
    const auto e = Entidade(campo.Value());
    const bool mudou =
        f.State() == db::DatasetState::Insert ||
        (f.State() == db::DatasetState::Edit && Texto(campo.OldValue()) != Texto(campo.Value()));
    if (e && mudou) {
        f.FieldByName(endereco).SetValue(e->Field("ENDERECO"));
        f.FieldByName(cidade).SetValue(e->Field("CIDADE"));
        f.FieldByName(uf).SetValue(e->Field("UF"));
    }
    const bool editavel = e && Texto(e->Field("TIPO_ENTIDADE")) == "E";
    for (DBEdit* c : campos) {
        c->SetReadOnly(!editavel);
        c->SetColor(editavel ? clWindow : clBtnFace);
    }
}

void TF_Fretes_CTRC_Detalhe::DestinatarioExit() {
    const auto e = Entidade(Frete().FieldByName("ID_ENTIDADE_DESTINATARIO").Value());
    auto texto = [&](const char* coluna) { return e ? Texto(e->Field(coluna)) : std::string(); };
    lb_NomeDestinatario.SetCaption(texto("NOME"));
    CopiaEndereco(
        "ID_ENTIDADE_DESTINATARIO", "ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO",
        "UF_DESTINATARIO",
        {&DBEdit_EnderecoDestinatario, &DBEdit_CidadeDestinatario, &DBEdit_UFDestinatario});
    lb_CnpjDestinatario.SetCaption(texto("CPF_CNPJ"));
    lb_IEDestinatario.SetCaption(texto("RG_INSCRICAO"));
}

void TF_Fretes_CTRC_Detalhe::ConsignatarioExit() {
    db::Dataset& f = Frete();
    const auto e = Entidade(f.FieldByName("ID_ENTIDADE_CONSIGNATARIO").Value());
    if (!e)
        return;
    f.FieldByName("NOME_CONSIGNATARIO").SetValue(e->Field("NOME"));
    CopiaEndereco(
        "ID_ENTIDADE_CONSIGNATARIO", "ENDERECO_CONSIGNATARIO", "CIDADE_CONSIGNATARIO",
        "UF_CONSIGNATARIO",
        {&DBEdit_EnderecoConsignatario, &DBEdit_CidadeConsignatario, &DBEdit_UFConsignatario});
    f.FieldByName("CPF_CNPJ_CONSIGNATARIO").SetValue(e->Field("CPF_CNPJ"));
    f.FieldByName("RG_INSC_CONSIGNATARIO").SetValue(e->Field("RG_INSCRICAO"));
}

void TF_Fretes_CTRC_Detalhe::RuralClick(bool remetente) {
    DBCheckBox& box = remetente ? cb_RuralRemetente : cb_RuralDestinatario;
    DBEdit& codigo = remetente ? DBEdit_PropRemetente : DBEdit_PropDestinatario;
    SpeedButton& botao = remetente ? b_PropRemetente : b_PropDestinatario;
    const bool marcado = box.Checked();
    codigo.SetVisible(marcado);
    botao.SetVisible(marcado);
    if (marcado || MainTable == nullptr || !MainTable->Active())
        return;
    db::Field& campo =
        Frete().FieldByName(remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO");
    if (!campo.IsNull())
        campo.Clear();
}

void TF_Fretes_CTRC_Detalhe::PropriedadeRemetenteExit() {
    const auto p = Propriedade(Frete().FieldByName("ID_PROPRIEDADE_REMETENTE").Value());
    if (!p)
        return;
    lb_EnderecoRemetente.SetCaption(Texto(p->Field("Propriedade")));
    lb_CidadeRemetente.SetCaption(Texto(p->Field("Cidade")));
    lb_UFRemetente.SetCaption(Texto(p->Field("UF")));
    lb_CnpjRemetente.SetCaption(Texto(p->Field("CPF")));
    lb_IERemetente.SetCaption(Texto(p->Field("Inscricao")));
}

void TF_Fretes_CTRC_Detalhe::PropriedadeDestinatarioExit() {
    db::Dataset& f = Frete();
    const auto p = Propriedade(f.FieldByName("ID_PROPRIEDADE_DESTINATARIO").Value());
    if (!p)
        return;
    const db::Field& campo = f.FieldByName("ID_PROPRIEDADE_DESTINATARIO");
    const bool mudou =
        f.State() == db::DatasetState::Insert ||
        (f.State() == db::DatasetState::Edit && Texto(campo.OldValue()) != Texto(campo.Value()));
    if (mudou) {
        f.FieldByName("ENDERECO_DESTINATARIO").SetValue(p->Field("Propriedade"));
        f.FieldByName("CIDADE_DESTINATARIO").SetValue(p->Field("Cidade"));
        f.FieldByName("UF_DESTINATARIO").SetValue(p->Field("UF"));
    }
    lb_CnpjDestinatario.SetCaption(Texto(p->Field("CPF")));
    lb_IEDestinatario.SetCaption(Texto(p->Field("Inscricao")));
}

void TF_Fretes_CTRC_Detalhe::HabilitaBotoesVeiculo(bool aberto) {
    for (DBEdit* e : {&DBEdit_Marca, &DBEdit_Placa, &DBEdit_UFPlaca, &DBEdit_PlacaCarreta}) {
        e->SetEnabled(aberto);
        e->SetColor(aberto ? clWindow : clBtnFace);
    }
    b_UFPlaca.SetEnabled(aberto);
    if (aberto) {
        DBEdit_CidadePlaca.SetEnabled(true);
        DBEdit_CidadePlaca.SetColor(clWindow);
        b_CidadePlaca.SetEnabled(true);
    }
}

void TF_Fretes_CTRC_Detalhe::VeiculoExit() {
    db::Dataset& f = Frete();
    const std::string codigo = rtl::Trim(f.FieldByName("CODIGO_VEICULO").AsString());
    if (codigo.empty()) {
        HabilitaBotoesVeiculo(true);
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(codigo);
    const auto row = FirstRow(
        SqlLines({"SELECT /*PRG# 5128*/ SUBSTR(E.DESCRICAO, 1, 30) DESCRICAO,",
                  "       SUBSTR(E.MARCA, 1, 15) MARCA, E.PLACA, E.UF_PLACA, E.PLACA_CARRETA",
                  "  FROM VELTA_FRO.EQUIPAMENTO E WHERE E.CODIGO_EQUIPAMENTO = :CODIGO"}),
        p);
    if (!row) {
        MessageBox("O veículo informado não existe cadastrado no módulo patrimonial!",
                   ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        HabilitaBotoesVeiculo(true);
        if (DBEdit_Veiculo.CanFocus())
            DBEdit_Veiculo.SetFocus();
        rtl::Abort();
    }
    f.FieldByName("DESCRICAO_VEICULO").SetValue(row->Field("DESCRICAO"));
    if (DBEdit_CidadePlaca.CanFocus())
        DBEdit_CidadePlaca.SetFocus();
    f.FieldByName("MARCA_VEICULO").SetValue(row->Field("MARCA"));
    f.FieldByName("PLACA").SetValue(row->Field("PLACA"));
    f.FieldByName("UF_PLACA_V").SetValue(row->Field("UF_PLACA"));
    f.FieldByName("PLACA_CARRETA").SetValue(row->Field("PLACA_CARRETA"));
    HabilitaBotoesVeiculo(false);
}

void TF_Fretes_CTRC_Detalhe::UFPlacaExit() {
    const std::string uf = rtl::Trim(Frete().FieldByName("UF_PLACA_V").AsString());
    if (uf.empty())
        return;
    if (Texto(RetornaValorCampo("VELTA_MAT.ESTADO", "NOME", "UF", "", rtl::Variant(uf))).empty()) {
        MessageBox("Unidade de Federação não localizada! Verifique se foi informada corretamente.",
                   ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        if (DBEdit_UFPlaca.CanFocus())
            DBEdit_UFPlaca.SetFocus();
        rtl::Abort();
    }
}

void TF_Fretes_CTRC_Detalhe::CidadeExit(DBEdit& campo, Label& cidade, Label& uf) {
    const db::Field* f = campo.Field();
    if (f == nullptr || NumeroCampo(*f) == 0)
        return;
    db::Params p;
    p.CreateParam("ID_CIDADE").SetValue(f->Value());
    const auto row = FirstRow(
        "SELECT /*PRG# 5128*/ DESCRICAO, UF FROM VELTA_FIN.CIDADE WHERE ID_CIDADE = :ID_CIDADE", p);
    cidade.SetCaption(row ? Texto(row->Field("DESCRICAO")) : std::string());
    uf.SetCaption(row ? Texto(row->Field("UF")) : std::string());
}

void TF_Fretes_CTRC_Detalhe::TransportadoraExit() {
    db::Dataset& f = Frete();
    const rtl::Variant codigo = f.FieldByName("TRANSPORTADORA").Value();
    if (codigo.IsNull())
        return;
    f.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")
        .SetValue(RetornaValorCampo("VELTA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL",
                                    "SEQUENCIAL_TRANSPORTADORA", "", codigo));
}

void TF_Fretes_CTRC_Detalhe::MotoristaExit() {
    db::Dataset& f = Frete();
    const rtl::Variant codigo = f.FieldByName("CODIGO_MOTORISTA").Value();
    if (codigo.IsNull())
        return;
    f.FieldByName("NOME_MOTORISTA")
        .SetValue(
            RetornaValorCampo("VELTA_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", "", codigo));
}

void TF_Fretes_CTRC_Detalhe::SitTribExit() {
    const rtl::Variant codigo = Frete().FieldByName("SITUACAO_TRIBUTACAO_ICMS").Value();
    const std::string reducao =
        codigo.IsNull()
            ? std::string()
            : Texto(RetornaValorCampo("VELTA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_TIPO_REDUCAO",
                                      "CODIGO_SITUACAO_TRIBUTARIA", "", codigo));
    const bool reduz = !reducao.empty() && rtl::StrToFloatDef(reducao, 0) != 0;
    DBEdit_AliquotaReducao.SetEnabled(reduz);
    DBEdit_AliquotaReducao.SetColor(reduz ? clWindow : clBtnFace);
}
