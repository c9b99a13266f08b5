-- One product line by its sequence number, 0 for all; items without a line never match.
   AND RVF.SEQUENCIAL_LINHA = DECODE(:SEQUENCIAL_LINHA, 0, RVF.SEQUENCIAL_LINHA, :SEQUENCIAL_LINHA)
