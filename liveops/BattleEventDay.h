#pragma once
// The battle pass's live day: today's point counters, the event day they belong to and the coins spent.
struct BattleEventDay {
  int m_winStagePoint = 0;
  int m_useMagicBookPoint = 0;
  int m_openChestPoint = 0;
  int m_useSkillCharactorPoint = 0;
  int m_useSkillArtifactPoint = 0;
  int m_loginPoint = 0;
  int m_index = 0;
  int m_openPandoraPoint = 0;
  int m_costCoinPoint = 0;
  int m_currentCoin = 0;
};
