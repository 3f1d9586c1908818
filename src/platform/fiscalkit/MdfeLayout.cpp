/*
 * Two constant tables turn TX2 names into places in the MDF-e XML, one for the fields of each
 * record and one for the groups, and two linear searches read them. The record text of a field row
 * is the name of a group row, except for the main record "enviMDFe", which is in the field table
 * alone. A full position is therefore put together from both answers: the group's path, below its
 * parent's where it has one, then the field's path. Nothing here is built or changed at run time,
 * so lookups can come in any order.
 */
#include "platform/fiscalkit/MdfeLayout.h"

#include "platform/rtl/StrUtils.h"

namespace velta::fiscalkit {

namespace {

// A path is relative to the element of its record, so a row makes sense only together with the
// group row of the same name. For example "chCTe_49" in "infCTe" gives "chCTe"; the group gives
// "infCTe" inside "infMunDescarga", which is "infDoc/infMunDescarga", so the key lands in
// infDoc/infMunDescarga/infCTe/chCTe. The record is part of the lookup, so a row entered under the
// wrong record is not found. The numeric suffix belongs to the name: "CNPJ_154" and "CNPJ_157" are
// both in "seg" but fill infResp/CNPJ and infSeg/CNPJ.
constexpr MdfeLayoutField kFields[] = {
    // The batch lines.
    {"enviMDFe", "idLote", "-"},
    {"enviMDFe", "versao", "-"},
    // Identification.
    {"enviMDFe", "versao_2", "@versao"},
    {"enviMDFe", "id_3", "@Id"},
    {"enviMDFe", "cUF_5", "ide/cUF"},
    {"enviMDFe", "tpAmb_6", "ide/tpAmb"},
    {"enviMDFe", "tpEmit_7", "ide/tpEmit"},
    {"enviMDFe", "tpTransp_20", "ide/tpTransp"},
    {"enviMDFe", "mod_8", "ide/mod"},
    {"enviMDFe", "serie_9", "ide/serie"},
    {"enviMDFe", "nMDF_10", "ide/nMDF"},
    {"enviMDFe", "cMDF_11", "ide/cMDF"},
    {"enviMDFe", "cDV_12", "ide/cDV"},
    {"enviMDFe", "modal_13", "ide/modal"},
    {"enviMDFe", "dhEmi_14", "ide/dhEmi"},
    {"enviMDFe", "tpEmis_15", "ide/tpEmis"},
    {"enviMDFe", "procEmi_16", "ide/procEmi"},
    {"enviMDFe", "verProc_17", "ide/verProc"},
    {"enviMDFe", "UFIni_18", "ide/UFIni"},
    {"enviMDFe", "UFFim_19", "ide/UFFim"},
    // Issuer.
    {"enviMDFe", "CNPJ_26", "emit/CNPJ"},
    {"enviMDFe", "IE_27", "emit/IE"},
    {"enviMDFe", "xNome_28", "emit/xNome"},
    {"enviMDFe", "xFant_29", "emit/xFant"},
    {"enviMDFe", "xLgr_31", "emit/enderEmit/xLgr"},
    {"enviMDFe", "nro_32", "emit/enderEmit/nro"},
    {"enviMDFe", "xCpl_33", "emit/enderEmit/xCpl"},
    {"enviMDFe", "xBairro_34", "emit/enderEmit/xBairro"},
    {"enviMDFe", "cMun_35", "emit/enderEmit/cMun"},
    {"enviMDFe", "xMun_36", "emit/enderEmit/xMun"},
    {"enviMDFe", "CEP_37", "emit/enderEmit/CEP"},
    {"enviMDFe", "UF_38", "emit/enderEmit/UF"},
    {"enviMDFe", "fone_39", "emit/enderEmit/fone"},
    {"enviMDFe", "email_40", "emit/enderEmit/email"},
    {"enviMDFe", "versaoModal_42", "infModal/@versaoModal"},
    // Totals: the paper-document counts have no element in 3.00.
    {"enviMDFe", "qCTe_69", "tot/qCTe"},
    {"enviMDFe", "qCT_70", ""},
    {"enviMDFe", "qNFe_71", "tot/qNFe"},
    {"enviMDFe", "qNF_72", ""},
    {"enviMDFe", "vCarga_73", "tot/vCarga"},
    {"enviMDFe", "cUnid_74", "tot/cUnid"},
    {"enviMDFe", "qCarga_75", "tot/qCarga"},
    {"enviMDFe", "infAdFisco_79", "infAdic/infAdFisco"},
    {"enviMDFe", "infCpl_80", "infAdic/infCpl"},
    // Predominant product.
    {"enviMDFe", "tpCarga_200", "prodPred/tpCarga"},
    {"enviMDFe", "xProd_201", "prodPred/xProd"},
    {"enviMDFe", "cEAN_202", "prodPred/cEAN"},
    {"enviMDFe", "NCM_203", "prodPred/NCM"},
    {"enviMDFe", "CEP_204", "prodPred/infLotacao/infLocalCarrega/CEP"},
    {"enviMDFe", "CEP_207", "prodPred/infLotacao/infLocalDescarrega/CEP"},
    // Technical responsible.
    {"enviMDFe", "CNPJ_179", "infRespTec/CNPJ"},
    {"enviMDFe", "xContato_180", "infRespTec/xContato"},
    {"enviMDFe", "email_181", "infRespTec/email"},
    {"enviMDFe", "fone_182", "infRespTec/fone"},
    {"enviMDFe", "idCSRT_183", "infRespTec/idCSRT"},
    {"enviMDFe", "hashCSRT_184", "infRespTec/hashCSRT"},
    // Places and documents.
    {"infMunCarrega", "cMunCarrega_21", "cMunCarrega"},
    {"infMunCarrega", "xMunCarrega_22", "xMunCarrega"},
    {"infPercurso", "UFPer_24", "UFPer"},
    {"infMunDescarga", "cMunDescarga_46", "cMunDescarga"},
    {"infMunDescarga", "xMunDescarga_47", "xMunDescarga"},
    {"infCTe", "chCTe_49", "chCTe"},
    {"infNFe", "chNFe_58", "chNFe"},
    {"infNFe", "SegCodBarra_59", "SegCodBarra"},
    {"lacres", "nLacre_77", "nLacre"},
    // Road modal: the tractor, its owner and the RNTRC.
    {"Rodo", "RNTRC_rodo_2", "infANTT/RNTRC"},
    {"Rodo", "cInt_rodo_5", "veicTracao/cInt"},
    {"Rodo", "placa_rodo_6", "veicTracao/placa"},
    {"Rodo", "tara_rodo_7", "veicTracao/tara"},
    {"Rodo", "capKG_rodo_8", "veicTracao/capKG"},
    {"Rodo", "capM3_rodo_9", "veicTracao/capM3"},
    {"Rodo", "CPF_rodo_28", "veicTracao/prop/CPF"},
    {"Rodo", "CNPJ_rodo_29", "veicTracao/prop/CNPJ"},
    {"Rodo", "RNTRC_rodo_11", "veicTracao/prop/RNTRC"},
    {"Rodo", "xNome_rodo_30", "veicTracao/prop/xNome"},
    {"Rodo", "IE_rodo_31", "veicTracao/prop/IE"},
    {"Rodo", "UF_rodo_32", "veicTracao/prop/UF"},
    {"Rodo", "tpProp_33", "veicTracao/prop/tpProp"},
    {"Rodo", "tpRod_rodo_34", "veicTracao/tpRod"},
    {"Rodo", "tpCar_rodo_35", "veicTracao/tpCar"},
    {"Rodo", "UF_rodo_36", "veicTracao/UF"},
    {"Rodo", "CATEGCOMBVEIC_RODO_213", "infANTT/valePed/categCombVeic"},
    {"INFCIOT", "CIOT_rodo_3", "CIOT"},
    {"INFCIOT", "CNPJ_rodo_161", "CNPJ"},
    {"condutor", "xNome_rodo_13", "xNome"},
    {"condutor", "CPF_rodo_14", "CPF"},
    {"veicReboque", "cInt_rodo_16", "cInt"},
    {"veicReboque", "placa_rodo_17", "placa"},
    {"veicReboque", "tara_rodo_18", "tara"},
    {"veicReboque", "capKG_rodo_19", "capKG"},
    {"veicReboque", "capM3_rodo_20", "capM3"},
    {"veicReboque", "CPF_rodo_37", "prop/CPF"},
    {"veicReboque", "CNPJ_rodo_38", "prop/CNPJ"},
    {"veicReboque", "RNTRC_rodo_22", "prop/RNTRC"},
    {"veicReboque", "xNome_rodo_39", "prop/xNome"},
    {"veicReboque", "IE_rodo_40", "prop/IE"},
    {"veicReboque", "UF_rodo_41", "prop/UF"},
    {"veicReboque", "tpProp_42", "prop/tpProp"},
    {"veicReboque", "tpCar_rodo_43", "tpCar"},
    {"veicReboque", "UF_rodo_44", "UF"},
    {"disp", "CNPJForn_rodo_25", "CNPJForn"},
    {"disp", "CNPJPg_rodo_26", "CNPJPg"},
    {"disp", "nCompra_rodo_27", "nCompra"},
    {"disp", "vValePed_rodo_71", "vValePed"},
    {"disp", "tpValePed_rodo_212", "tpValePed"},
    {"INFCONTRATANTE", "CPF_rodo_172", "CPF"},
    {"INFCONTRATANTE", "CNPJ_rodo_173", "CNPJ"},
    {"INFCONTRATANTE", "xNome_210", "xNome"},
    {"INFCONTRATANTE", "idEstrangeiro_211", "idEstrangeiro"},
    {"INFCONTRATANTE", "NroContrato_219", "infContrato/NroContrato"},
    {"INFCONTRATANTE", "vContratoGlobal_220", "infContrato/vContratoGlobal"},
    // Insurance.
    {"seg", "respSeg_153", "infResp/respSeg"},
    {"seg", "CNPJ_154", "infResp/CNPJ"},
    {"seg", "xSeg_156", "infSeg/xSeg"},
    {"seg", "CNPJ_157", "infSeg/CNPJ"},
    {"seg", "nApol_158", "nApol"},
    {"NAVER", "nAver_159", "nAver"},
    // Freight payment, its components and instalments.
    {"infPag", "xNome_185", "xNome"},
    {"infPag", "CPF_186", "CPF"},
    {"infPag", "CNPJ_187", "CNPJ"},
    {"infPag", "idEstrangeiro_188", "idEstrangeiro"},
    {"infPag", "vContrato_189", "vContrato"},
    {"infPag", "indAltoDesemp_214", "indAltoDesemp"},
    {"infPag", "indPag_190", "indPag"},
    {"infPag", "vAdiant_216", "vAdiant"},
    {"infPag", "indAntecipaAdiant_217", "indAntecipaAdiant"},
    {"infPag", "tpAntecip_218", "tpAntecip"},
    {"infPag", "codBanco_191", "infBanc/codBanco"},
    {"infPag", "codAgencia_192", "infBanc/codAgencia"},
    {"infPag", "CNPJIPEF_193", "infBanc/CNPJIPEF"},
    {"infPag", "PIX_215", "infBanc/PIX"},
    {"Comp", "tpComp_194", "tpComp"},
    {"Comp", "vComp_195", "vComp"},
    {"Comp", "xComp_196", "xComp"},
    {"infPrazo", "nParcela_197", "nParcela"},
    {"infPrazo", "dVenc_198", "dVenc"},
    {"infPrazo", "vParcela_199", "vParcela"},
};

// The components and instalments follow the payments in the text: they go
// to the payment written last.
constexpr MdfeLayoutGroup kGroups[] = {
    {"infMunCarrega", "", "ide/infMunCarrega", false},
    {"infPercurso", "", "ide/infPercurso", false},
    {"infMunDescarga", "", "infDoc/infMunDescarga", false},
    {"infCTe", "infMunDescarga", "infCTe", false},
    {"infCT", "infMunDescarga", "", false},
    {"infNFe", "infMunDescarga", "infNFe", false},
    {"infNF", "infMunDescarga", "", false},
    {"lacres", "", "lacres", false},
    {"Rodo", "", ".", true},
    {"INFCIOT", "", "infANTT/infCIOT", true},
    {"condutor", "", "veicTracao/condutor", true},
    {"veicReboque", "", "veicReboque", true},
    {"disp", "", "infANTT/valePed/disp", true},
    {"INFCONTRATANTE", "", "infANTT/infContratante", true},
    {"seg", "", "seg", false},
    {"NAVER", "seg", ".", false},
    {"infPag", "", "infANTT/infPag", true},
    {"Comp", "", "infANTT/infPag/Comp", true},
    {"infPrazo", "", "infANTT/infPag/infPrazo", true},
};

}  // namespace

// Both texts must match the same row, so a known field name asked for under another record gives
// null. The pointer leads into a constant table with static storage: it stays valid for the whole
// run, and the caller must not free it. A hit does not mean that there is an element to fill:
// "qCT_70" returns a row whose path is empty and "idLote" one whose path is "-", so callers have
// to look at the path before they use it.
const MdfeLayoutField* FindMdfeField(std::string_view record, std::string_view name) {
    // The first matching row ends the search, so a second row with the same record and name would
    // never be reached. The comparison ignores letter case, which is why "INFCIOT" in the table
    // also answers for "infCIOT" in a text.
    for (const MdfeLayoutField& f : kFields)
        if (rtl::SameText(f.record, record) && rtl::SameText(f.name, name))
            return &f;
    // Null means the name is unknown in that record. It is a different answer from a row with an
    // empty path, which means the name is known and has no element; merging the two would turn
    // accepted fields into errors or hide misspelt ones.
    return nullptr;
}

// The search goes by name alone and does not look at the parent, so a caller that cares about
// nesting must compare the parent of the returned row itself. "infCTe", for instance, comes back
// with parent "infMunDescarga" wherever the text wrote it. As with the fields, the row is static,
// and an empty path, as for "infNF", still is a hit.
const MdfeLayoutGroup* FindMdfeGroup(std::string_view name) {
    // Since the parent is not compared, a group name can have only one row that counts: the same
    // name under two parents would need a change of this search too.
    for (const MdfeLayoutGroup& g : kGroups)
        if (rtl::SameText(g.name, name))
            return &g;
    // The main record "enviMDFe" also ends here, because it has fields but no row among the
    // groups.
    return nullptr;
}

}  // namespace velta::fiscalkit
