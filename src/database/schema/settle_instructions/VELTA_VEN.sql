--@version 1
-- Loads settled in full: the closed folders of the instruction screen.
ALTER TABLE VELTA_VEN.ROMANEIO ADD IF NOT EXISTS DATA_BAIXA DATE;
