#pragma once

// Every return-note layout the host's returns screen calls by name.

#include "printing/nota_devolucao/U_ImpressaoNotaDevolucaoGalvorim.h"
#include "printing/nota_devolucao/U_ImpressaoNotaDevolucaoLombericaNovo.h"
#include "printing/nota_devolucao/U_ImpressaoNotaDevolucaoUlmazo.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Aldroveno.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Belgarine.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Camdex.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Gravunel.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Lomberica.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_OrtivaneNorte.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Quessado.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Sorbique.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Tarsilo.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Tessadino.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Continuo.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Crivetta.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Olvestre.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Porvenza.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Sarnelo.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Zandrovi.h"

namespace velta::test {

using ExportadaDevolucao = void (*)(void*, void*);

}  // namespace velta::test
